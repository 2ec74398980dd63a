#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "world/interactable_data.h"
#include "world/interactable_state.h"

namespace game {

class WorldInteractable;

// Puts one world interactable behind a payment in artifacts: checks that it can still be used,
// asks for confirmation, takes the payment, saves the new state and starts the interaction.
class WorldTrigger : public engine::Component {
 public:
  static constexpr const char* UNAVAILABLE_ALERT =
      "Item unavailable|This item has already been used or activated.";

  // Designer-set.
  engine::Ref<WorldInteractable> interactable;
  int artifactCost = 1;
  std::string confirmationheader;
  std::string formattedConfirmation;  // "{0}" stands for the cost
  InteractableState stateAfterTrigger = InteractableState::USED;

  // Whether the interactable is NOT_USED or AVAILABLE; when not, the alert can be shown.
  bool IsUsable(bool showPlayerNote);
  // AVAILABLE costs nothing.
  int GetCost() const;
  bool CanAfford() const;
  // Content-bound: the player asked to use the interactable. Ignored while the pointer is over
  // the interface or a popup is open; free uses skip the confirmation.
  void Confirm();
  // Pays and starts the interaction; without enough artifacts it does nothing.
  void Trigger();
  InteractableData GetData() const;

 private:
  WorldInteractable& Target() const;
};

}  // namespace game
