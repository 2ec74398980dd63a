/*
 * Looks for a GameStartPopup on the UI manager's open popup; no manager, no popup or another kind
 * gives null.
 */
#include "ui/start_popup_finder.h"

#include "engine/entity.h"
#include "ui/game_start_popup.h"
#include "ui/ui_manager.h"

namespace game {

GameStartPopup* OpenStartPopup() {
  UIManager* popups = UIManager::Instance();
  engine::Entity* open = popups ? popups->OpenPopupEntity() : nullptr;
  return open ? open->GetComponent<GameStartPopup>() : nullptr;
}

}  // namespace game
