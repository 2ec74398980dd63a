#pragma once

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math/color.h"
#include "engine/object.h"

namespace game {

// One mark of a strip of upgrade steps, coloured locked or bought.
class UpgradeImage : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Image> image;  // the first image at or below this entity when not set
  engine::Color lockedColor = engine::Color::White();
  engine::Color unlockedColor = engine::Color::White();

  void OnCreate() override;

  // Shows the locked colour.
  void Init();
  // Shows the bought colour.
  void Unlock();
};

}  // namespace game
