#pragma once

#include <GLES3/gl3.h>

namespace frontend {

// The picture in the bound framebuffer, copied into a texture, for a pass that colours the
// screen from what it shows. The copy keeps colour only, which every framebuffer has.
class ScreenCopy {
 public:
  ScreenCopy() = default;
  ~ScreenCopy();
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;

  // Copies the bound framebuffer's picture, this size, and leaves the copy bound to texture
  // unit 0.
  void Take(int width, int height);

 private:
  GLuint texture_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace frontend
