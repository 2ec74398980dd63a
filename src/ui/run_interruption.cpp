#include "ui/run_interruption.h"

#include "core/time_controller.h"
#include "ui/ui_manager.h"

namespace game {

void RunInterruption::OnEnable() {
  engine::Input::OnKeyPressed.Subscribe(this, &RunInterruption::Input_OnKeyPressed);
}

void RunInterruption::OnDisable() {
  engine::Input::OnKeyPressed.Unsubscribe(this, &RunInterruption::Input_OnKeyPressed);
}

void RunInterruption::Input_OnKeyPressed(engine::Key key) {
  if (key != engine::Key::Escape) return;
  if (UIManager* popups = UIManager::Instance()) popups->OpenSettingsPopup();
}

void RunInterruption::OnFocus(bool focused) {
  // Only a run in play needs holding; a popup already open holds or decides for itself.
  if (focused || !TimeController::HasStarted() || TimeController::IsPaused()) return;
  UIManager* popups = UIManager::Instance();
  if (popups && !popups->HasPopup()) popups->OpenSettingsPopup();
}

}  // namespace game
