#pragma once

#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"
#include "progression/item.h"

namespace game {

// A live counter of one inventory item.
class RewardDisplay : public engine::Component {
 public:
  // Designer-set; image and textHolder may be left empty.
  const Item* item = nullptr;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Entity> textHolder;  // shown only while the amount is above 0
  engine::Ref<engine::Text> rewardText;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateUI(int value);

 private:
  void ItemManager_OnItemUpdated(Item& updated);
};

}  // namespace game
