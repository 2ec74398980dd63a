/*
 * Builds a colour texture and a depth renderbuffer under one framebuffer, keeps them from one bind
 * to the next while the size holds, and needs the GL context current throughout, destruction
 * included.
 */
#include "frontend/render_target.h"

#include <stdexcept>

namespace frontend {

GLuint MakePictureTexture(GLenum format, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second call delete nothing, and a zero framebuffer makes the next Bind
  // build anew.
  framebuffer_ = texture_ = depth_ = 0;
}

void RenderTarget::Bind(int width, int height) {
  if (width != width_ || height != height_ || !framebuffer_) {
    // Storage from glTexStorage2D cannot be resized, so going from 1280x720 to 1920x1080 takes a
    // new texture, and the old objects go first.
    Release();
    width_ = width;
    height_ = height;
    texture_ = MakePictureTexture(GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      throw std::runtime_error("the off-screen picture cannot be made");
    }
  }
  // Needed when the size is unchanged and nothing above ran; the viewport belongs to the context,
  // not the framebuffer, so it is set each time too.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
}

}  // namespace frontend
