/*
 * Sets the popup's title, then instantiates one row under pathParent for each of the manager's
 * paths.
 */
#include "progression/altar_popup.h"

#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "progression/path_ui.h"
#include "progression/upgrade_manager.h"

namespace game {

void AltarPopup::Init(const std::string& altarTitle, UpgradeManager* manager) {
  title = altarTitle;
  upgradeManager = manager;
  if (engine::Text* label = titleText.Get()) label->text = title;
  LoadPaths();
}

void AltarPopup::LoadPaths() {
  // A null manager leaves just the title set; a missing template throws only once there is a
  // manager.
  if (!upgradeManager) return;
  if (!pathPrefab) throw engine::InvalidOperationError("No path row template in the altar popup");
  engine::Runtime& runtime = GetRuntime();
  for (UpgradePath& path : upgradeManager->GetPaths()) {
    // The path is bound to its manager before its row receives it.
    path.Init(*upgradeManager);
    engine::Entity& row = runtime.Instantiate(*pathPrefab, pathParent.Get());
    auto* shown = row.GetComponentInChildren<PathUI>(true);
    if (!shown) throw engine::InvalidOperationError("The path row template has no PathUI");
    shown->Init(path);
  }
}

}  // namespace game
