/*
 * Builds one row for an upgrade path: label and icon, then a button made from the template for
 * each step. While enabled, the row listens to the static purchase event, so a purchase in one row
 * also refreshes the buttons of the others.
 */
#include "progression/path_ui.h"

#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "progression/upgrade_path.h"

namespace game {

void PathUI::OnEnable() {
  UpgradeButton::OnUpgrade.Subscribe(this, &PathUI::UpgradeButton_OnUpgrade);
}

void PathUI::OnDisable() {
  UpgradeButton::OnUpgrade.Unsubscribe(this, &PathUI::UpgradeButton_OnUpgrade);
}

void PathUI::Init(UpgradePath& upgradePath) {
  path = &upgradePath;
  if (engine::Text* label = descriptionText.Get()) label->text = path->GetName();
  if (engine::Image* image = iconRenderer.Get()) image->sprite = path->GetIcon();
  AddButtons();
}

void PathUI::AddButtons() {
  if (!path) return;
  if (!upgradeButtonPrefab) throw engine::InvalidOperationError("No step button template");
  engine::Runtime& runtime = GetRuntime();
  for (PowerUpgrade& step : path->GetUpgrades()) {
    engine::Entity& created = runtime.Instantiate(*upgradeButtonPrefab, upgradeButtonParent.Get());
    auto* added = created.GetComponentInChildren<UpgradeButton>(true);
    if (!added)
      throw engine::InvalidOperationError("The step button template has no UpgradeButton");
    buttons.emplace_back(added);
    // The button keeps this step's address, so the path's step list must not be resized or
    // replaced while the row is in use.
    added->Init(*path, step);
  }
}

void PathUI::UpgradeButton_OnUpgrade() {
  for (const engine::Ref<UpgradeButton>& button : buttons) {
    if (UpgradeButton* shown = button.Get()) shown->UpdateUI();
  }
}

}  // namespace game
