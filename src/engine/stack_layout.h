#pragma once

#include <cstdint>

#include "engine/component.h"

namespace engine {

// Lines up the widgets below it in a centred row or a column from the top, with a gap between
// them, whenever its children come, go or switch on and off. The children keep their own sizes;
// only their anchors and positions are set.
class StackLayout : public Component {
 public:
  enum class Direction : uint8_t { Row, Column };

  Direction direction = Direction::Row;
  float spacing = 0;

  // Places the active children at once.
  void Arrange();

  void OnLateFrame() override;

 private:
  // What the children were when last arranged: their count and which were active.
  uint64_t arrangedFor_ = ~uint64_t{0};
  uint64_t Signature() const;
};

}  // namespace engine
