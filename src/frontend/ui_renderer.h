#pragma once

#include <memory>
#include <string>

namespace frontend {

class UiPainter;
class AdCard;

// Draws every active canvas of the loaded scenes in sort order over the 3D picture, and the
// simulated ad card when an ad shows.
class UiRenderer {
 public:
  // Needs a current GLES3 context; throws std::runtime_error when the UI cannot be drawn.
  explicit UiRenderer(const std::string& fontPath);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(int drawableWidth, int drawableHeight);  // after the 3D pass
  int DrawCalls() const;                             // of the last Draw

 private:
  struct Walk;
  std::unique_ptr<Walk> walk_;
  int drawCalls_ = 0;
};

}  // namespace frontend
