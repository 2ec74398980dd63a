#include "ui/reward_caption.h"

#include "progression/item.h"
#include "progression/item_manager.h"

namespace game {

void RewardCaption::Init(const RewardAmount& reward) {
  engine::Text* label = captionText.Get();
  if (!label) return;
  if (!reward.name) {
    label->text = scoreCaption;
    return;
  }
  // An item the inventory does not know is still named, by its key.
  ItemManager* inventory = ItemManager::Instance();
  const Item* item = inventory ? inventory->GetItem(*reward.name) : nullptr;
  label->text = item && !item->GetName().empty() ? item->GetName() : *reward.name;
}

}  // namespace game
