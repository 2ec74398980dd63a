#include "world/world_trigger.h"

#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/errors.h"
#include "engine/input.h"
#include "platform/save_group.h"
#include "progression/item_manager.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"
#include "world/world_interactable.h"

namespace game {
namespace {

ItemManager& Inventory() {
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory || !inventory->artifact) {
    throw engine::InvalidOperationError("No inventory with artifacts for a world trigger");
  }
  return *inventory;
}

}  // namespace

WorldInteractable& WorldTrigger::Target() const {
  WorldInteractable* target = interactable.Get();
  if (!target) throw engine::InvalidOperationError("The world trigger has no interactable");
  return *target;
}

bool WorldTrigger::IsUsable(bool showPlayerNote) {
  const InteractableState state = Target().GetState();
  if (state == InteractableState::NOT_USED || state == InteractableState::AVAILABLE) return true;
  if (showPlayerNote) {
    if (NotificationHandler* notes = NotificationHandler::Instance()) {
      notes->ShowAlert(UNAVAILABLE_ALERT);
    }
  }
  return false;
}

int WorldTrigger::GetCost() const {
  return Target().GetState() == InteractableState::AVAILABLE ? 0 : artifactCost;
}

bool WorldTrigger::CanAfford() const {
  ItemManager& inventory = Inventory();
  return inventory.GetItem(*inventory.artifact)->GetAmount() >= GetCost();
}

// Our engine has no notion of a selected widget; the pointer over the interface stands for both.
void WorldTrigger::Confirm() {
  if (engine::Input::Get().PointerOverUI()) return;
  UIManager* popups = UIManager::Instance();
  if (popups && popups->HasPopup()) return;
  if (!IsUsable(true)) return;
  if (Target().GetState() == InteractableState::AVAILABLE || artifactCost == 0) {
    Trigger();
    return;
  }
  if (!popups) throw engine::InvalidOperationError("No popup manager for the confirmation");
  // The popup outlives nothing of ours for sure, so its action checks that the trigger is there.
  engine::Ref<WorldTrigger> self(this);
  popups->ShowConfirmation(confirmationheader, formattedConfirmation,
                           static_cast<float>(artifactCost), CanAfford(), popups->WARNING_SPRITE,
                           [self] {
                             if (WorldTrigger* trigger = self.Get()) trigger->Trigger();
                           },
                           {});
}

void WorldTrigger::Trigger() {
  if (!IsUsable(true) || !CanAfford()) return;
  WorldInteractable& target = Target();
  ItemManager& inventory = Inventory();
  // The payment, the state it buys and what the interaction pays at once (a box's reward, an
  // area it completes) land in the save together.
  platform::SaveGroup group(SaveData::Store());
  if (const int cost = GetCost(); cost > 0) inventory.Spend(*inventory.artifact, cost);
  target.SetState(stateAfterTrigger);
  WorldSaveData::SetInteractableData(target.GetKey(), GetData());
  target.Interact();
  group.Commit();
}

InteractableData WorldTrigger::GetData() const {
  return InteractableData{Target().GetState(), GetCost()};
}

}  // namespace game
