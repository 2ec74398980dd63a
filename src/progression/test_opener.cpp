/*
 * Asks the UI manager for the box popup and hands the opener inside it the fixed box; with no UI
 * manager or no popup, nothing more happens.
 */
#include "progression/test_opener.h"

#include "engine/entity.h"
#include "progression/box.h"
#include "progression/box_opener.h"
#include "ui/ui_manager.h"

namespace game {

void TestOpener::Open() {
  UIManager* popups = UIManager::Instance();
  engine::Entity* popup = popups ? popups->OpenPopup(boxOpenerPrefab, false) : nullptr;
  if (!popup || !box) return;
  if (auto* opener = popup->GetComponentInChildren<BoxOpener>(true)) opener->Init(*box);
}

}  // namespace game
