#pragma once

#include <GLES3/gl3.h>

namespace frontend {

// A texture of a picture the size of the drawable, read linearly and clamped at its edges, as the
// passes that colour the screen from a picture read it. Left bound to GL_TEXTURE_2D.
GLuint MakePictureTexture(GLenum format, int width, int height);

// An off-screen picture with a depth buffer, the size of the drawable, that the 3D pass draws
// into so the final pass can colour it as a whole.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it this size, if it is not already, and binds it for drawing.
  void Bind(int width, int height);
  GLuint Texture() const { return texture_; }
  GLuint Framebuffer() const { return framebuffer_; }

 private:
  void Release();

  GLuint framebuffer_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace frontend
