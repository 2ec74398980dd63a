#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/math/vector.h"
#include "engine/object.h"
#include "platform/walk_grid.h"

namespace engine {
class Button;
class Entity;
class Runtime;
}  // namespace engine

namespace game {
class UpgradeButton;
class WorldTrigger;
}  // namespace game

namespace app {

// A player for the island, pressing buttons and tapping the grid through the input as a finger
// would. It opens the boxes it holds, then goes for the cheapest thing it can pay for: an obstacle
// or a reward box it has the artifacts for, or an altar with a step it can afford. It rolls the die
// when it needs moves and has a free roll or coins to spare, and presses play once nothing is left
// to do, or it has done what it could in the time a player would stay.
class IslandAutopilot {
 public:
  explicit IslandAutopilot(engine::Runtime& runtime);

  // Decides and injects this frame's input while the island is the active scene.
  void BeforeFrame();
  // A new visit of the island: forget the altars visited on the last one.
  void Arrive();

 private:
  bool Tapping();
  void Tap(engine::Vec2 point);
  bool Press(const engine::Button* button);
  bool HandlePopup(engine::Entity& popup);
  bool GoForSomething();
  bool PressMenu(std::string_view name);
  // The thing worth going for now and the cell beside it to walk to.
  game::WorldTrigger* ChooseTarget(platform::GridCell& beside, size_t& pathCells);
  bool Worth(game::WorldTrigger& trigger) const;
  bool TapCell(platform::GridCell cell);
  bool CanRoll() const;
  static bool WorthBuying(const game::UpgradeButton& step);

  engine::Runtime& runtime_;
  std::optional<engine::Vec2> release_;  // a tap's finger still down, lifted next frame
  double lastAction_ = -10;
  double arrivedAt_ = 0;
  // Moves the next walk needs; the dice popup rolls until they are there.
  int movesWanted_ = 0;
  std::set<std::string> altarsVisited_;
  std::optional<platform::GridCell> tappedOnce_;
  bool pressedPlay_ = false;
};

}  // namespace app
