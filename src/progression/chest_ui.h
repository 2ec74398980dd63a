#pragma once

#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/text.h"

namespace engine {
class Entity;
}

namespace game {

class Box;

// The chest button: how many loot boxes the player holds, and opening the next one in the
// box-opening popup.
class ChestUI : public engine::Component {
 public:
  // Designer-set.
  const engine::EntityTemplate* openChestPrefab = nullptr;  // the box-opening popup
  engine::Ref<engine::Entity> textHolder;                   // shown only while boxes are held
  engine::Ref<engine::Text> chestAmountText;
  engine::Ref<engine::Button> chestButton;  // its click is wired to OpenNext in the content

  void OnEnable() override;
  void OnDisable() override;

  void UpdateUI();
  // Opens the first box held, if any, unless the popup manager refuses the popup.
  void OpenNext();

  // The inventory's boxes (items of exactly the box type), amounts refreshed, in list order.
  static std::vector<Box*> Boxes();
  static int BoxCount(const std::vector<Box*>& boxes);

 private:
  void BoxOpener_OnBoxOpened(Box& box);
};

}  // namespace game
