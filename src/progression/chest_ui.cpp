/*
 * Shows how many boxes the player holds and opens the next one. The list is rebuilt from the
 * inventory at every use, so no count is cached here. The label refreshes on enabling, after
 * OpenNext sets up a popup, and when BoxOpener reports a box used up.
 */
#include "progression/chest_ui.h"

#include <string>
#include <typeinfo>

#include "engine/entity.h"
#include "progression/box.h"
#include "progression/box_opener.h"
#include "progression/item_manager.h"
#include "ui/ui_manager.h"

namespace game {

void ChestUI::OnEnable() {
  BoxOpener::OnBoxOpened.Subscribe(this, &ChestUI::BoxOpener_OnBoxOpened);
  UpdateUI();
}

void ChestUI::OnDisable() {
  BoxOpener::OnBoxOpened.Unsubscribe(this, &ChestUI::BoxOpener_OnBoxOpened);
}

std::vector<Box*> ChestUI::Boxes() {
  std::vector<Box*> boxes;
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory) return boxes;
  for (Item* item : inventory->Items) {
    // Compares the exact dynamic type, so a class derived from Box would not be listed.
    if (!item || typeid(*item) != typeid(Box)) continue;
    boxes.push_back(static_cast<Box*>(inventory->GetItem(item->key)));
  }
  return boxes;
}

int ChestUI::BoxCount(const std::vector<Box*>& boxes) {
  int count = 0;
  for (const Box* box : boxes) count += box->GetAmount();
  return count;
}

void ChestUI::UpdateUI() {
  engine::Text* label = chestAmountText.Get();
  if (!label) return;
  const int count = BoxCount(Boxes());
  label->text = std::to_string(count);
  // At zero the whole holder is hidden rather than showing a 0.
  if (engine::Entity* holder = textHolder.Get()) holder->SetActive(count > 0);
}

void ChestUI::OpenNext() {
  const std::vector<Box*> boxes = Boxes();
  // Checked before the popup opens, so holding no boxes opens nothing.
  if (BoxCount(boxes) <= 0) return;
  // The first box actually held: the list's first may be one the player has none of, and
  // opening that would grant its rewards without using anything up.
  Box* next = nullptr;
  for (Box* box : boxes) {
    if (box->GetAmount() > 0) {
      next = box;
      break;
    }
  }
  UIManager* popups = UIManager::Instance();
  engine::Entity* popup = popups ? popups->OpenPopup(openChestPrefab, false) : nullptr;
  if (!popup || !next) return;
  // Init deals the loot but spends nothing; the box leaves the inventory with its last reward.
  if (auto* opener = popup->GetComponentInChildren<BoxOpener>(true)) opener->Init(*next);
  UpdateUI();
}

void ChestUI::BoxOpener_OnBoxOpened(Box&) {
  UpdateUI();
}

}  // namespace game
