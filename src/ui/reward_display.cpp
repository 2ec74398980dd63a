#include "ui/reward_display.h"

#include <string>

#include "engine/entity.h"
#include "progression/item_manager.h"

namespace game {

void RewardDisplay::OnCreate() {
  ItemManager* inventory = ItemManager::Instance();
  if (!item || !inventory) return;
  const Item* found = inventory->GetItem(item->key);
  if (!found) return;
  if (engine::Image* picture = image.Get()) picture->sprite = found->GetIcon();
  UpdateUI(found->GetAmount());
}

void RewardDisplay::OnEnable() {
  ItemManager::OnItemUpdated.Subscribe(this, &RewardDisplay::ItemManager_OnItemUpdated);
}

void RewardDisplay::OnDisable() {
  ItemManager::OnItemUpdated.Unsubscribe(this, &RewardDisplay::ItemManager_OnItemUpdated);
}

void RewardDisplay::UpdateUI(int value) {
  if (engine::Text* label = rewardText.Get()) label->text = std::to_string(value);
  if (engine::Entity* holder = textHolder.Get()) holder->SetActive(value > 0);
}

void RewardDisplay::ItemManager_OnItemUpdated(Item& updated) {
  if (item && updated.GetKey() == item->key) UpdateUI(updated.GetAmount());
}

}  // namespace game
