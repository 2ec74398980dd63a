/*
 * Shows one upgrade step and sells it on a click. Init stores pointers to the path and step and
 * writes the texts and icon, then UpdateUI sets what changes with play: the click listener and the
 * colours. A click runs Upgrade, which leaves payment and saving to the path and then raises
 * OnUpgrade, so that subscribed rows call UpdateUI again.
 */
#include "progression/upgrade_button.h"

#include <string>

#include "engine/entity.h"
#include "progression/designer_format.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "progression/power_upgrade.h"
#include "progression/upgrade_path.h"
#include "ui/notification_handler.h"

namespace game {

void UpgradeButton::Init(UpgradePath& upgradePath, PowerUpgrade& step) {
  if (!button) button = GetComponent<engine::Button>();
  path = &upgradePath;
  upgrade = &step;
  if (engine::Text* label = buttonText.Get()) {
    label->text = FormatDesigner(path->GetFormattedPathText(), upgrade->value);
  }
  if (engine::Image* icon = iconImage.Get()) {
    if (const Item* payment = path->PayWith()) icon->sprite = payment->GetIcon();
  }
  if (engine::Text* label = costText.Get()) label->text = std::to_string(upgrade->cost);
  UpdateUI();
}

void UpgradeButton::UpdateUI() {
  if (!path || !upgrade) return;
  if (engine::Button* clickable = button.Get()) {
    // Removed first, so however often the row refreshes a click buys once.
    clickable->onClick.RemoveListener(this, &UpgradeButton::Upgrade);
    // CanUpgrade implies an unbought step, so the unlocked flag decides: a bought step gets no
    // listener, while one that is too dear or out of turn still gets one and is turned away in
    // Upgrade.
    if (CanUpgrade() || !upgrade->unlocked) {
      clickable->onClick.AddListener(this, &UpgradeButton::Upgrade);
    }
  }
  UpdateColor();
}

void UpgradeButton::Upgrade() {
  // Checked again at the click, since the balance may have changed after the last refresh. The
  // path can still refuse, and then neither message nor event follows.
  if (!CanUpgrade() || !path->Upgrade(*upgrade)) return;
  if (NotificationHandler* notifications = NotificationHandler::Instance()) {
    notifications->ShowSuccess("Upgraded|Successfully upgraded " + path->GetName());
  }
  OnUpgrade.Raise();
}

bool UpgradeButton::CanUpgrade() const {
  // The null checks must stay first, because IsLocked and CanAfford use both pointers unchecked.
  return path && upgrade && !IsLocked() && CanAfford();
}

bool UpgradeButton::IsLocked() const {
  // Compares addresses, so the step must be the path's own element, not a copy. With steps A
  // bought, B and C unbought, only B is not locked; the bought A counts as locked too.
  return upgrade != path->GetNextUpgrade();
}

bool UpgradeButton::CanAfford() const {
  ItemManager* inventory = ItemManager::Instance();
  const Item* payment = path->PayWith();
  return inventory && payment && inventory->CanSpend(*payment, upgrade->cost);
}

void UpgradeButton::UpdateColor() {
  UpdateBackground();
  UpdateTextColor();
}

void UpgradeButton::UpdateBackground() {
  engine::Image* image = background.Get();
  if (!image || !buttonColorScheme) return;
  // Tested before CanUpgrade, which is false for a bought step and would give it the colour of an
  // unavailable one.
  if (upgrade->unlocked) {
    image->color = buttonColorScheme->Third;
  } else if (CanUpgrade()) {
    image->color = buttonColorScheme->Primary;
  } else {
    image->color = buttonColorScheme->Secondary;
  }
}

void UpgradeButton::UpdateTextColor() {
  if (!textColorScheme) return;
  const bool bright = upgrade->unlocked || CanUpgrade();
  const engine::Color color = bright ? textColorScheme->Primary : textColorScheme->Secondary;
  if (engine::Text* label = buttonText.Get()) label->color = color;
  if (engine::Text* label = costText.Get()) label->color = color;
}

}  // namespace game
