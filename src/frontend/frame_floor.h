#pragma once

#include <GLES3/gl3.h>

#include "frontend/gl_program.h"

namespace frontend {

class GameWindow;

// The least a frame of the game's window can cost, drawn in that window, to read the game's frame
// times against: a clear and present, or a clear, one full-screen fill and 300 instanced cubes
// under a trivial shader (about what the run shows, with none of its colouring). Needs a current
// GLES3 context.
class FrameFloor {
 public:
  enum class Picture { Clear, FillAndCubes };
  static constexpr int CUBES = 300;

  FrameFloor();
  ~FrameFloor();
  FrameFloor(const FrameFloor&) = delete;
  FrameFloor& operator=(const FrameFloor&) = delete;

  // Draws the picture into a framebuffer, the window's by default, without presenting it.
  void Draw(Picture picture, int width, int height, GLuint framebuffer = 0);
  // Draws and presents `frames` frames of the picture, after a few that are not counted, and
  // returns the median milliseconds a frame took from the start of its drawing to its present.
  double MedianMs(Picture picture, GameWindow& window, int frames);

 private:
  GlProgram fill_, cubes_;
  GLuint emptyArray_ = 0;
  GLuint cubeArray_ = 0, cubeVertices_ = 0, cubeOffsets_ = 0;
  GLsizei cubeVertexCount_ = 0;
  GLint viewProjection_ = -1;
  float turn_ = 0;  // each frame turns the view a little, so no two pictures are alike
};

}  // namespace frontend
