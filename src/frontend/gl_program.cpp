/*
 * Builds a program from two shader sources: each is compiled, then both are linked, and a failure
 * at either step becomes an exception carrying the driver's log. It needs a current GL context
 * from construction through to destruction.
 */
#include "frontend/gl_program.h"

#include <stdexcept>
#include <vector>

namespace frontend {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the closing zero. With no log it may be 0, and the one zeroed character kept
  // here then makes an empty string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint Compile(GLenum kind, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log goes with the shader, so it is read before the delete.
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("the " + name + " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

const char* const VERTEX_COLOUR_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource,
                     const std::string& name) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(program_, true);
    // Deleted by hand, as the destructor does not run after a throw here.
    glDeleteProgram(program_);
    throw std::runtime_error("the " + name + " program does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

}  // namespace frontend
