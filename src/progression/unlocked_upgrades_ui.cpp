/*
 * Creates one mark per step and colours the bought ones, pairing marks and steps by position. The
 * steps are copied, so later changes to the caller's list do not show here.
 */
#include "progression/unlocked_upgrades_ui.h"

#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"

namespace game {

void UnlockedUpgradesUI::Init(const std::vector<PowerUpgrade>& steps) {
  upgrades = steps;
  // An empty list needs no template, since no mark is created for it.
  if (!upgrades.empty() && !itemPrefab) throw engine::InvalidOperationError("No mark template");
  engine::Runtime& runtime = GetRuntime();
  for (size_t i = 0; i < upgrades.size(); ++i) {
    engine::Entity& created = runtime.Instantiate(*itemPrefab, itemParent.Get());
    auto* mark = created.GetComponentInChildren<UpgradeImage>(true);
    if (!mark) throw engine::InvalidOperationError("The mark template has no UpgradeImage");
    mark->Init();
    images.emplace_back(mark);
  }
  UpdateUI();
}

void UnlockedUpgradesUI::UpdateUI() {
  for (size_t i = 0; i < upgrades.size() && i < images.size(); ++i) {
    // Marks only ever turn to the bought colour here; a step that is not bought keeps the locked
    // colour from Init.
    if (!upgrades[i].unlocked) continue;
    if (UpgradeImage* mark = images[i].Get()) mark->Unlock();
  }
}

}  // namespace game
