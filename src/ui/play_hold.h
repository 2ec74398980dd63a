#pragma once

#include "engine/component.h"
#include "engine/entity.h"
#include "engine/object.h"

namespace game {

// What a popup opened during a run takes from play while it is open, given back when it closes:
// play goes on after the countdown a continue uses, as a runner moving the instant the popup goes
// hits what the popup hid. A pause the player took before is left to the player. Outside a run it
// does nothing, and hides what only a run can use.
class PlayHold : public engine::Component {
 public:
  // Designer-set: shown only in a run (a way to quit it); may be left out.
  engine::Ref<engine::Entity> runOnly;

  void OnCreate() override;
  // Bound to the popup's opening and to its closing.
  void Hold();
  void Release();
  // The player leaves the run from the popup: nothing is given back when it closes.
  void Leave();

 private:
  bool paused_ = false;     // it paused the clock
  bool countdown_ = false;  // it held a countdown that was running
  bool leaving_ = false;
};

}  // namespace game
