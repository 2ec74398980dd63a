#pragma once

#include <cstdint>

#include "engine/component.h"

namespace engine {

// Lines up the widgets below it in a centred row or a column from the top, with a gap between
// them, whenever its children come, go or switch on and off, or its width changes. The children
// keep their own sizes; only their anchors and positions are set.
class StackLayout : public Component {
 public:
  enum class Direction : uint8_t { Row, Column };

  Direction direction = Direction::Row;
  float spacing = 0;
  // A row wider than the stack breaks into lines, spacing apart, centred as one row would be: a
  // list laid out across a screen held sideways goes on below itself on one held upright.
  bool wrap = false;

  // Places the active children at once.
  void Arrange();

  void OnLateFrame() override;

 private:
  // What the children were when last arranged: their count and which were active.
  uint64_t arrangedFor_ = ~uint64_t{0};
  float arrangedWidth_ = -1;  // of a wrapping row, the width its lines were broken for
  uint64_t Signature() const;
  float WrapWidth() const;  // below 0 when the stack does not wrap
  void ArrangeLines(float width);
};

}  // namespace engine
