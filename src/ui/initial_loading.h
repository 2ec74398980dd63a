#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "ui/play_level.h"

namespace game {

// The boot scene's start: loads its scene on the first frame.
class InitialLoading : public engine::Component {
 public:
  // Designer-set; else the one on this entity.
  engine::Ref<PlayLevel> play;

  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace game
