#pragma once

#include <vector>

#include "engine/entity_template.h"
#include "engine/object.h"
#include "monetisation/shop_item.h"
#include "ui/custom_popup.h"

namespace game {

// A popup listing bundles, as the content builds it: the bundles, the row each is shown with and
// where the rows go. It has no behaviour of its own.
class ShopPopup : public CustomPopup {
 public:
  std::vector<const ShopItem*> shopItems;
  const engine::EntityTemplate* shopItemPrefab = nullptr;
  engine::Ref<engine::Entity> shopItemParent;
};

}  // namespace game
