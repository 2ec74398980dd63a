/*
 * Handles one slot from covered to uncovered. Open checks the slot and the popup's limit, then
 * raises a static event that the popup uses to grant the reward and the slot itself uses to hide
 * its cover.
 */
#include "progression/box_opener_button.h"

#include "engine/entity.h"
#include "progression/box_opener.h"
#include "progression/item.h"

namespace game {

void BoxOpenerButton::OnEnable() {
  openBoxDialog = GetEntity().GetComponentInParent<BoxOpener>();
  OnBoxOpened.Subscribe(this, &BoxOpenerButton::BoxOpenerButton_OnBoxOpened);
  if (!icon) icon = GetEntity().GetComponentInChildren<engine::Image>(true);
  if (!itemText) itemText = GetEntity().GetComponentInChildren<engine::Text>(true);
  if (!openParticles)
    openParticles = GetEntity().GetComponentInChildren<engine::ParticleEffect>(true);
}

void BoxOpenerButton::OnDisable() {
  OnBoxOpened.Unsubscribe(this, &BoxOpenerButton::BoxOpenerButton_OnBoxOpened);
}

void BoxOpenerButton::Init(const LootChance& entry) {
  loot = entry;
  opened = false;
  if (engine::Image* picture = icon.Get()) {
    if (loot.item) picture->sprite = loot.item->GetIcon();
  }
  if (engine::Button* cover = boxButton.Get()) cover->GetEntity().SetActive(true);
}

void BoxOpenerButton::Open() {
  if (opened) return;
  // The limit applies only when a popup was found above the slot.
  if (const BoxOpener* dialog = openBoxDialog.Get(); dialog && !dialog->CanOpen()) return;
  // Set before the raise, so a second Open during the handlers returns early.
  opened = true;
  OnBoxOpened.Raise(*this, loot);
}

void BoxOpenerButton::BoxOpenerButton_OnBoxOpened(BoxOpenerButton& slot, const LootChance&) {
  // The event is shared by all slots, so each ignores the others' openings.
  if (&slot != this) return;
  if (engine::Button* cover = boxButton.Get()) cover->GetEntity().SetActive(false);
}

}  // namespace game
