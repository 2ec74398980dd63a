#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/task.h"
#include "goals/game_data.h"
#include "goals/reward_amount.h"

namespace game {

// Shows the end screen of a run and sends the player home when it is left alone.
class UIListener : public Singleton<UIListener> {
 public:
  static constexpr float SECONDS_BEFORE_SHOW = 0.1f;
  static constexpr float SECONDS_BEFORE_HOME = 10;
  static constexpr int HOME_SCENE = 1;

  // Designer-set; each must carry a popup widget.
  const engine::EntityTemplate* gameWonPrefab = nullptr;
  const engine::EntityTemplate* gameLostPrefab = nullptr;

  // `rewards` are the rows of what the run paid, `notice` a line on why it ended; either may be
  // left empty.
  void ShowWinScreen(const GameData& data, std::vector<RewardAmount> rewards = {}) {
    ShowScreen(gameWonPrefab, data, std::move(rewards));
  }
  void ShowLossScreen(const GameData& data, std::string notice = {}) {
    ShowScreen(gameLostPrefab, data, {}, std::move(notice));
  }
  // Nothing while an end-screen task is held. A template without a popup widget keeps the handle
  // held, so no end screen shows for the rest of the level.
  void ShowScreen(const engine::EntityTemplate* screen, const GameData& data,
                  std::vector<RewardAmount> rewards = {}, std::string notice = {});
  bool IsEndScreenHeld() const { return co_end.has_value(); }

 private:
  engine::Task CO_End(const engine::EntityTemplate* screen, GameData data,
                      std::vector<RewardAmount> rewards, std::string notice);
  bool CarriesPopupWidget(const engine::EntityTemplate& screen);

  std::optional<engine::TaskHandle> co_end;
  engine::Ref<engine::Entity> staging;
};

}  // namespace game
