/*
 * Runs one box opening from shuffle to payout. Init binds the box and deals its shuffled entries
 * to the slots; each uncovered slot then raises a static event whose handler here counts it and
 * pays the reward. The running count also decides CanOpen, which slots ask before opening.
 */
#include "progression/box_opener.h"

#include "core/save_data.h"
#include "platform/save_group.h"
#include "progression/box.h"
#include "progression/box_opener_button.h"
#include "progression/designer_format.h"
#include "progression/item_manager.h"

namespace game {

void BoxOpener::OnEnable() {
  BoxOpenerButton::OnBoxOpened.Subscribe(this, &BoxOpener::BoxOpenerButton_OnBoxOpened);
}

void BoxOpener::OnDisable() {
  BoxOpenerButton::OnBoxOpened.Unsubscribe(this, &BoxOpener::BoxOpenerButton_OnBoxOpened);
}

void BoxOpener::Init(Box& openedBox) {
  box = &openedBox;
  if (engine::Button* close = closeButton.Get()) close->interactable = !CanOpen();
  // Read before UpdateText overwrites the label, since the designed text serves as the format.
  if (const engine::Text* label = leftToOpenText.Get()) leftToOpenTextTemplate = label->text;
  loot = box->RandomizeTable();
  UpdateText();
  for (size_t i = 0; i < boxButtons.size(); ++i) {
    // Slot i shows entry i; at() throws when the table has fewer entries than there are slots.
    if (BoxOpenerButton* slot = boxButtons[i].Get()) slot->Init(loot.at(i));
  }
}

bool BoxOpener::CanOpen() const {
  return box && opened < box->RewardsToOpen();
}

void BoxOpener::UpdateText() {
  engine::Text* label = leftToOpenText.Get();
  if (!label || !box) return;
  label->text = FormatDesigner(leftToOpenTextTemplate, box->RewardsToOpen() - opened);
}

void BoxOpener::BoxOpenerButton_OnBoxOpened(BoxOpenerButton&, const LootChance& entry) {
  if (!box) return;  // a popup shown without a box grants nothing
  ++opened;
  UpdateText();
  ItemManager* inventory = ItemManager::Instance();
  const bool last = opened == box->RewardsToOpen();
  {
    // The last reward and the box it empties land in the save together.
    platform::SaveGroup group(SaveData::Store());
    if (inventory && entry.item) inventory->AddAmount(*entry.item, entry.amount);
    if (last && inventory) inventory->Spend(*box, 1);
    group.Commit();
  }
  if (!last) return;
  // Raised after the commit, so listeners that recount the inventory see the box already spent.
  OnBoxOpened.Raise(*box);
  if (engine::Button* close = closeButton.Get()) close->interactable = true;
}

}  // namespace game
