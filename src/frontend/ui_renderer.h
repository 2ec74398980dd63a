#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frontend/screen_shade.h"

namespace frontend {

class UiPainter;
class AdCard;

// Draws every active canvas of the loaded scenes in sort order over the 3D picture, and the
// simulated ad card when an ad shows.
class UiRenderer {
 public:
  // Needs a current GLES3 context; throws std::runtime_error when the UI cannot be drawn. The
  // fonts are DejaVuSans.ttf and DejaVuSans-Bold.ttf in fontFolder.
  explicit UiRenderer(const std::string& fontFolder);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(int drawableWidth, int drawableHeight);  // after the 3D pass
  int DrawCalls() const;                             // of the last Draw

  // Draw in two halves: Prepare lays the frame's widgets out without drawing and returns the
  // picture's fingerprint; Submit draws what Prepare laid out.
  uint64_t Prepare(int drawableWidth, int drawableHeight);
  void Submit();
  // Draws with each of its programs once, leaving the picture as it was (see UiBatch::Warm).
  void Warm(int drawableWidth, int drawableHeight);
  // Whether the frame last laid out covers the whole screen with an opaque card, so what is drawn
  // before it would not show.
  bool CoversScreen() const;
  // What the frame last laid out lays over the whole screen in see-through colours, for the
  // picture drawn before it to take on (see UiBatch::SceneShade).
  const ScreenShade& SceneShade() const;

 private:
  struct Walk;
  std::unique_ptr<Walk> walk_;
  int drawCalls_ = 0;
  bool laidOut_ = false;
};

}  // namespace frontend
