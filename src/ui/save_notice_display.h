#pragma once

#include "engine/component.h"

namespace game {

// Shows the save notices on the scene's notifications, one at a time, each when nothing else is
// on screen, so none is dropped behind a message that came first.
class SaveNoticeDisplay : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace game
