/*
 * Shows an end screen after a short delay, pauses the game, and leaves for the home scene when the
 * second wait is over. ShowScreen starts the task, and co_end blocks further requests until the
 * popup has been opened and filled.
 */
#include "goals/ui_listener.h"

#include "core/time_controller.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "platform/popup_widget.h"
#include "ui/game_data_ui.h"
#include "ui/play_level.h"
#include "ui/ui_manager.h"

namespace game {

void UIListener::ShowScreen(const engine::EntityTemplate* screen, const GameData& data,
                            std::vector<RewardAmount> rewards, std::string notice) {
  if (co_end) return;
  co_end = StartTask(CO_End(screen, data, std::move(rewards), std::move(notice)));
}

bool UIListener::CarriesPopupWidget(const engine::EntityTemplate& screen) {
  // Built where no hook runs, so looking costs the screen nothing.
  if (!staging) {
    engine::Entity& created = GetEntity().CreateChild("EndScreenStaging");
    // Switched off before the first probe is made under it; the same staging entity then serves
    // later checks.
    created.SetActive(false);
    staging = created;
  }
  engine::Entity& probe = GetRuntime().Instantiate(screen, staging.Get());
  const bool carries = probe.GetComponent<platform::PopupWidget>() != nullptr;
  GetRuntime().Destroy(probe);
  return carries;
}

// Data, rewards and notice are taken by value because the task outlives the call that started it.
engine::Task UIListener::CO_End(const engine::EntityTemplate* screen, GameData data,
                                std::vector<RewardAmount> rewards, std::string notice) {
  if (!screen || !CarriesPopupWidget(*screen)) co_return;
  co_await engine::WaitSeconds(SECONDS_BEFORE_SHOW);
  TimeController::PauseGame();
  UIManager* manager = UIManager::Instance();
  if (!manager) throw engine::InvalidOperationError("No popup manager to show the end screen");
  engine::Ref<engine::Entity> shown = manager->OpenPopup(screen, false);
  if (engine::Entity* opened = shown.Get()) {
    if (auto* display = opened->GetComponent<GameDataUI>()) {
      display->SetData(data);
      display->ShowRewards(rewards);
      display->SetNotice(notice);
    }
  }
  // Released before the long wait, so another end screen can be requested while this one is up.
  co_end.reset();
  co_await engine::WaitSeconds(SECONDS_BEFORE_HOME);
  // The manager is looked up again because it may have gone during the wait; the move home happens
  // either way.
  if (UIManager* current = UIManager::Instance()) current->ClosePopup(shown.Get());
  PlayLevel::LeaveRunFor(HOME_SCENE);
}

}  // namespace game
