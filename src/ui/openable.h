#pragma once

#include "engine/component.h"
#include "engine/content_event.h"

namespace game {

// Turns being shown and hidden into events, for content that reacts to a panel coming and going.
class Openable : public engine::Component {
 public:
  engine::ContentEvent<> OnOpen;
  engine::ContentEvent<> OnClose;

  void OnEnable() override { OnOpen.Invoke(); }
  void OnDisable() override { OnClose.Invoke(); }
};

}  // namespace game
