#pragma once

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace frontend {

// A hidden window of the display with a GLES3 context current, for tests that draw offscreen.
// Without a display the tests skip, unless the run asks for one (the xvfb round of ctest).
class HiddenGlWindow {
 public:
  HiddenGlWindow() = default;
  HiddenGlWindow(const HiddenGlWindow&) = delete;
  HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;
  ~HiddenGlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Empty once the context is current, else why it could not be made.
  std::string Open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return std::string("no window: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("no GLES3 context: ") + SDL_GetError();
    return {};
  }

  static bool DisplayRequired() { return std::getenv("QUARTERTURN_REQUIRE_DISPLAY") != nullptr; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
};

// A test that draws with a hidden window's GLES3 context. Without a display it is skipped, or
// failed where the run requires one; a SetUp of its own calls this one first and stops there when
// the test is skipped or has failed.
class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = gl_.Open(); !why.empty()) {
      if (HiddenGlWindow::DisplayRequired()) FAIL() << why;
      GTEST_SKIP() << why;
    }
  }
  bool Ready() const { return !IsSkipped() && !HasFailure(); }

  HiddenGlWindow gl_;  // first made, last gone
};

// A picture in the current context to draw into and read back; made again at each size asked.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget() { Release(); }

  // Leaves the target bound; false when the driver cannot draw into it.
  bool Make(int width, int height, bool withDepth) {
    Release();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (withDepth) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  GLuint Framebuffer() const { return framebuffer_; }

 private:
  void Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
  }
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace frontend
