/*
 * Activates the store screen unless a popup is showing; with no popup manager it opens regardless.
 */
#include "monetisation/open_store.h"

#include "engine/entity.h"
#include "ui/ui_manager.h"

namespace game {

void OpenStore::Open() {
  const UIManager* popups = UIManager::Instance();
  if (popups && popups->HasPopup()) return;
  if (engine::Entity* screen = store.Get()) screen->SetActive(true);
}

}  // namespace game
