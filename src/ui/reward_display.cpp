#include "ui/reward_display.h"

#include <string>

#include "engine/entity.h"
#include "progression/item_manager.h"

namespace game {

namespace {
const Item* Held(const Item* item) {
  ItemManager* inventory = ItemManager::Instance();
  return item && inventory ? inventory->GetItem(item->key) : nullptr;
}
}  // namespace

void RewardDisplay::OnCreate() {
  const Item* found = Held(item);
  if (!found) return;
  if (engine::Image* picture = image.Get()) picture->sprite = found->GetIcon();
  UpdateUI(found->GetAmount());
}

void RewardDisplay::OnEnable() {
  ItemManager::OnItemUpdated.Subscribe(this, &RewardDisplay::ItemManager_OnItemUpdated);
  // The amount may have changed while it was hidden and not listening (a shop closed, then
  // coins spent elsewhere), so a counter shown again never shows the old figure.
  if (const Item* found = Held(item)) UpdateUI(found->GetAmount());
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
