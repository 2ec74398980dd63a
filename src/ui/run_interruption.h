#pragma once

#include "engine/component.h"
#include "engine/input.h"

namespace game {

// During a run, Escape (a phone's back button) and the game losing focus or going to the
// background open the settings popup through the popup manager; the popup holds play until the
// player closes it, so nothing runs on while nobody is looking.
class RunInterruption : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

 private:
  void Input_OnKeyPressed(engine::Key key);
};

}  // namespace game
