/*
 * Copies the bound framebuffer into one texture that it owns, making a new one only when the size
 * differs from the last call's.
 */
#include "frontend/screen_copy.h"

#include "frontend/render_target.h"

namespace frontend {

ScreenCopy::~ScreenCopy() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void ScreenCopy::Take(int width, int height) {
  glActiveTexture(GL_TEXTURE0);
  if (!texture_ || width != width_ || height != height_) {
    if (texture_) glDeleteTextures(1, &texture_);
    width_ = width;
    height_ = height;
    texture_ = MakePictureTexture(GL_RGB8, width, height);
  } else {
    // The copy below writes to whichever texture is bound.
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

}  // namespace frontend
