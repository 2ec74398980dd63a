/*
 * Opens an SDL window with its OpenGL ES context and reports its sizes, refresh period and pixels.
 * The constructor takes the video subsystem, the window and the context in that order, and a
 * failure gives back what was already taken, since no destructor runs for an object whose
 * constructor threw. The GL calls here act on the context the constructor made current, so they
 * belong on that thread.
 */
#include "frontend/game_window.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <stdexcept>

namespace frontend {

GameWindow::GameWindow(const std::string& title, int width, int height) {
  // Touches reach the game as touches; SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  }
  // SDL reads these when it creates the window and the context, so they have to be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  window_ = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window_) {
    // Copied before the clean-up, whose own SDL calls may replace the stored error text.
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("the window does not open: " + reason);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string reason = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no OpenGL ES 3.0 context: " + reason);
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  SetVsync(true);
}

GameWindow::~GameWindow() {
  // The reverse of the order they were made in: the context goes before its window.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::SetVsync(bool on) {
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GameWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GameWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

double GameWindow::RefreshSeconds() const {
  SDL_DisplayMode mode;
  // A 60 Hz mode gives 1/60, about 0.0167 s; for 0, FramePacer puts its own step in place.
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 0;
  return 1.0 / mode.refresh_rate;
}

std::vector<uint8_t> GameWindow::ReadPixels(int width, int height) const {
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows are packed without padding: under an alignment of 8, a width of 3 would take 16 bytes a
  // row instead of 12 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first, so at a height of 720 the top row, y = 0, is copied from
    // row 719.
    std::memcpy(&topDown[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  }
  return topDown;
}

std::string GameWindow::RendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(version ? version : "?") + ", " + (name ? name : "?");
}

}  // namespace frontend
