/*
 * Pairs the widget's opening and closing with their events: OnOpen fires after Open, OnClose
 * before Close.
 */
#include "ui/custom_popup.h"

#include "core/time_controller.h"
#include "engine/log.h"

namespace game {

void CustomPopup::OpenPopup() {
  Open();
  OnOpen.Invoke();
}

void CustomPopup::ClosePopup() {
  engine::Log::Debug("CLOSING POPUP CUSTOM");
  OnClose.Invoke();
  Close();
}

void CustomPopup::PauseGame() {
  TimeController::PauseGame();
}

}  // namespace game
