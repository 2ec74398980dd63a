#pragma once

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "platform/walk_grid.h"

namespace engine {
class Runtime;
}
namespace platform {
class GridWalker;
}  // namespace platform
namespace game {
class Area;
class Box;
class DiceRollUI;
class WorldInteractable;
}  // namespace game

namespace app {

// Watches the island visits of a headless session: the moves walked, the dice rolled, the areas
// unlocked, the interactables used, the boxes opened and the upgrades bought, in total and visit by
// visit, with the cells where the character stood on arrival and on leaving.
class IslandRecorder {
 public:
  explicit IslandRecorder(engine::Runtime& runtime);
  // Call after each frame.
  void AfterFrame(const std::string& activeScene);

  int MovesSpent() const { return movesSpent_; }
  int DiceRolled() const { return diceRolled_; }
  int AreasUnlocked() const { return static_cast<int>(unlocked_.size()); }
  int InteractablesUsed() const { return used_; }
  int BoxesOpened() const { return boxesOpened_; }
  int UpgradesBought() const { return upgradesBought_; }
  // One entry per visit, the one under way included.
  nlohmann::json Log() const;

 private:
  void Arrive();
  void Leave();

  engine::Runtime& runtime_;
  bool onIsland_ = false;
  engine::Ref<game::DiceRollUI> watchedDie_;
  engine::Ref<platform::GridWalker> character_;
  std::optional<platform::GridCell> leftAt_;
  int movesSpent_ = 0, diceRolled_ = 0, used_ = 0, boxesOpened_ = 0, upgradesBought_ = 0;
  std::set<std::string> unlocked_;
  nlohmann::json visit_;
  nlohmann::json log_ = nlohmann::json::array();
};

}  // namespace app
