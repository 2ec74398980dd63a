#include "world/box_interactable.h"

#include "engine/entity.h"
#include "engine/errors.h"
#include "progression/item.h"
#include "progression/item_amount.h"
#include "progression/item_manager.h"
#include "progression/levelup_popup.h"
#include "progression/loot_table.h"
#include "ui/ui_manager.h"

namespace game {

engine::Task BoxInteractable::InteractInternal() {
  if (!lootTable) throw engine::InvalidOperationError("The reward box has no loot table");
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory) throw engine::InvalidOperationError("No inventory for the reward box");
  const ItemAmount reward = lootTable->GetRandomItem();
  if (!reward.item) throw engine::InvalidOperationError("The reward box drew no item");
  inventory->AddAmount(*reward.item, reward.quantity);
  // The popup may not open (the confirmation can still be closing); the box opens all the same.
  UIManager* popups = UIManager::Instance();
  engine::Entity* popup = popups ? popups->OpenPopup(rewardPopup, false) : nullptr;
  if (LevelupPopup* shown = popup ? popup->GetComponent<LevelupPopup>() : nullptr) {
    // The inventory's own entry: the popup may grant it again for an advert.
    shown->Init(REWARD_TITLE, inventory->GetItem(*reward.item), reward.quantity);
  }
  return RotationInteractable::InteractInternal();
}

}  // namespace game
