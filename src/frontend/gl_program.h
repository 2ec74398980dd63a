#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace frontend {

// A fragment shader that paints the colour its vertices carry, which several passes share.
extern const char* const VERTEX_COLOUR_FRAGMENT;

// A linked GLSL ES 3.00 program. A shader that fails to build throws with the driver's log, since
// the game cannot draw without it.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace frontend
