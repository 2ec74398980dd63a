#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// The SDL window and its OpenGL ES 3.0 context: resizable, high-DPI aware, 1280 x 720 points by
// default. Opening throws with SDL's reason when there is no display or no GLES 3 driver.
class GameWindow {
 public:
  GameWindow(const std::string& title, int width, int height);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Waits for the display on each swap when on; off, frames go as fast as they are drawn.
  void SetVsync(bool on);
  void Swap() { SDL_GL_SwapWindow(window_); }
  // Pixels of the drawable; more than the window's points on a high-DPI screen.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // The refresh period of the display the window is on, or 0 when the display does not say.
  double RefreshSeconds() const;
  // The back buffer as rows of RGBA from the top, for a screenshot; call before Swap.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  std::string RendererName() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace frontend
