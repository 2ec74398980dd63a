/*
 * Plays the island one tap at a time, deciding afresh on each frame. BeforeFrame first lifts a
 * finger the last tap left down, then waits out the pause since that tap, and then either answers
 * the open popup through HandlePopup or picks the next move on the map through GoForSomething.
 * Both act through Tap, which presses the pointer and records the time. A press that can't be made
 * leaves that time alone, so the next frame simply tries again. Arrive has to start each visit,
 * since the visit's clock and the altars already visited count from there.
 */
#include "island_autopilot.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "content/interface_builders.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/user_interface.h"
#include "platform/camera_brain.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "progression/altar_popup.h"
#include "progression/box_opener.h"
#include "progression/box_opener_button.h"
#include "progression/chest_ui.h"
#include "progression/dice_roll_ui.h"
#include "progression/dice_ui.h"
#include "progression/item_manager.h"
#include "progression/levelup_popup.h"
#include "progression/path_ui.h"
#include "progression/upgrade_button.h"
#include "progression/upgrade_manager.h"
#include "ui/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "world/altar.h"
#include "world/island_grid.h"
#include "world/world_interactable.h"
#include "world/world_trigger.h"

namespace app {
namespace {

// A player reads a popup or the map for a moment before the next press.
constexpr double ACTION_SPACING = 0.3;
// How long a player stays on the island before going for the next run at the latest.
constexpr double VISIT_SECONDS = 120;
// Coins kept back from upgrades for the die, and from the die for a continue in the next run.
constexpr int COIN_RESERVE = 60;
// The four sides a thing can be approached from; diagonal cells don't count as beside it.
constexpr platform::GridCell NEIGHBOURS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Reads how much the player holds of one item role, chosen by a pointer to member such as
// &ItemManager::coin. A missing manager, an unset role and an item that isn't found all count as
// 0, so callers treat them as having nothing to spend.
int Amount(game::Item* game::ItemManager::*role) {
  game::ItemManager* inventory = game::ItemManager::Instance();
  if (!inventory || !(inventory->*role)) return 0;
  const game::Item* item = inventory->GetItem(*(inventory->*role));
  return item ? item->GetAmount() : 0;
}

engine::Button* ChildButton(engine::Entity& root, std::string_view name) {
  engine::Entity* child = root.FindChild(name);
  return child ? child->GetComponent<engine::Button>() : nullptr;
}

// The button that closes a popup the autopilot has no use for (settings, help), wherever it sits.
engine::Button* CloseButtonWithin(engine::Entity& popup) {
  std::vector<engine::Button*> buttons;
  popup.GetComponentsInChildren(buttons);
  for (engine::Button* button : buttons) {
    if (button->GetEntity().name == "Close") return button;
  }
  return nullptr;
}

}  // namespace

IslandAutopilot::IslandAutopilot(engine::Runtime& runtime) : runtime_(runtime) {}

// Resets what belongs to one visit. The pending release and the time of the last press are kept,
// so a finger put down before the visit is still lifted and the pause still holds.
void IslandAutopilot::Arrive() {
  arrivedAt_ = runtime_.time.time;
  altarsVisited_.clear();
  tappedOnce_.reset();
  movesWanted_ = 0;
  pressedPlay_ = false;
}

// Lifts the finger where it went down and reports true, so that BeforeFrame does nothing else this
// frame. Press and release thus reach the input on separate frames.
bool IslandAutopilot::Tapping() {
  if (!release_) return false;
  engine::Input::Get().InjectPointerUp(*release_);
  release_.reset();
  return true;
}

void IslandAutopilot::Tap(engine::Vec2 point) {
  engine::Input::Get().InjectPointerDown(point);
  release_ = point;
  lastAction_ = runtime_.time.time;
}

// Taps the centre of the button's rectangle on screen. A null button, one that isn't interactable
// or one without a rectangle gives false and no input, so callers can pass the result of a lookup
// unchecked.
bool IslandAutopilot::Press(const engine::Button* button) {
  if (!button || !button->IsInteractable()) return false;
  const auto* rect = button->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  Tap(rect->ScreenRect().Center());
  return true;
}

// Only the first button with this name is tried: if it can't be pressed now, the answer is false.
bool IslandAutopilot::PressMenu(std::string_view name) {
  for (engine::Button* button : runtime_.FindComponents<engine::Button>()) {
    if (button->GetEntity().name == name) return Press(button);
  }
  return false;
}

bool IslandAutopilot::CanRoll() const {
  return Amount(&game::ItemManager::freeRolls) > 0 ||
         Amount(&game::ItemManager::coin) >= COIN_RESERVE;
}

// A step worth buying leaves coins for the die.
bool IslandAutopilot::WorthBuying(const game::UpgradeButton& step) {
  if (!step.CanUpgrade() || !step.upgrade || !step.path) return false;
  game::ItemManager* inventory = game::ItemManager::Instance();
  // A path with no item set to pay with is counted as paid in coins, so the reserve covers it too.
  const bool inCoins =
      !step.path->PayWith() || (inventory && step.path->PayWith() == inventory->coin);
  // With 100 coins, a step costing 40 leaves 60 and is bought, while one costing 41 leaves 59 and
  // is not. Steps paid in another item skip this test.
  return !inCoins || Amount(&game::ItemManager::coin) - step.upgrade->cost >= COIN_RESERVE;
}

bool IslandAutopilot::HandlePopup(engine::Entity& popup) {
  if (auto* confirmation = popup.GetComponent<game::ConfirmationPopup>()) {
    // The cost text is the only sign here that the player can't pay, so this must match the
    // popup's wording exactly.
    const bool canPay = !confirmation->costTextUI || confirmation->costTextUI->text != "BUY MORE";
    return Press(canPay ? confirmation->confirmButton.Get() : confirmation->cancelButton.Get());
  }
  if (auto* dice = popup.GetComponent<game::DiceUI>()) {
    if (dice->diceRoll && dice->diceRoll->IsRolling()) return false;
    // Each stop of the die leads back here, so the rolls go on until the moves suffice, the rolls
    // can't be paid for or the button refuses the press.
    if (Amount(&game::ItemManager::moves) < movesWanted_ && CanRoll() &&
        Press(dice->confirmButton.Get())) {
      return true;
    }
    // Clearing the goal keeps the popup from rolling again while it waits to be closed.
    movesWanted_ = 0;
    return Press(ChildButton(popup, "Close"));
  }
  if (auto* opener = popup.GetComponent<game::BoxOpener>()) {
    if (opener->CanOpen()) {
      // One box button is pressed per turn, the first still unopened; when none is left, the popup
      // is closed below.
      for (const engine::Ref<game::BoxOpenerButton>& slot : opener->boxButtons) {
        if (slot && !slot->opened) return Press(slot->boxButton.Get());
      }
    }
    return Press(opener->closeButton.Get());
  }
  if (popup.GetComponent<game::AltarPopup>()) {
    std::vector<game::UpgradeButton*> steps;
    popup.GetComponentsInChildren(steps);
    for (game::UpgradeButton* step : steps) {
      if (WorthBuying(*step)) return Press(step->button.Get());
    }
    return Press(ChildButton(popup, "Close"));
  }
  if (popup.GetComponent<game::LevelupPopup>()) return Press(ChildButton(popup, "Close"));
  return Press(CloseButtonWithin(popup));
}

bool IslandAutopilot::Worth(game::WorldTrigger& trigger) const {
  game::WorldInteractable* thing = trigger.interactable.Get();
  if (!thing || !trigger.IsUsable(false) || !trigger.CanAfford()) return false;
  auto* altar = dynamic_cast<game::Altar*>(thing);
  if (!altar) return true;
  // An altar is used once per visit, so one that still has steps for sale can't keep drawing the
  // character back.
  if (altarsVisited_.contains(altar->GetKey()) || !altar->upgradeManager) return false;
  game::ItemManager* inventory = game::ItemManager::Instance();
  for (game::UpgradePath& path : altar->upgradeManager->GetPaths()) {
    const game::PowerUpgrade* next = path.GetNextUpgrade();
    if (!next || !path.CanUpgrade()) continue;
    const bool inCoins = !path.PayWith() || (inventory && path.PayWith() == inventory->coin);
    if (!inCoins || Amount(&game::ItemManager::coin) - next->cost >= COIN_RESERVE) return true;
  }
  return false;
}

// Compares the paths to the free sides of each thing worth having and keeps the lowest cost, then
// the shortest path. A thing costing 3 at nine cells beats one costing 5 at two. The two outputs
// are written only when a target is found, so they mean nothing after a null return.
game::WorldTrigger* IslandAutopilot::ChooseTarget(platform::GridCell& beside, size_t& pathCells) {
  auto* island = runtime_.FindComponent<game::IslandGrid>();
  auto* walker = runtime_.FindComponent<platform::GridWalker>();
  std::optional<platform::GridCell> from = walker ? walker->CurrentCell() : std::nullopt;
  if (!island || !from) return nullptr;
  game::WorldTrigger* best = nullptr;
  int bestCost = 0;
  for (const game::IslandGrid::Occupant& occupant : island->occupants) {
    game::WorldTrigger* trigger = occupant.trigger.Get();
    if (!trigger || !Worth(*trigger)) continue;
    for (platform::GridCell step : NEIGHBOURS) {
      const platform::GridCell side{occupant.cell.x + step.x, occupant.cell.y + step.y};
      // The character's own cell is accepted even if the grid calls it unwalkable, so a thing it
      // already stands beside stays a candidate.
      if (!island->grid.IsWalkable(side) && side != *from) continue;
      std::vector<platform::GridCell> path =
          platform::GridPathFinder::FindPath(island->grid, *from, side);
      if (path.empty()) continue;
      const int cost = trigger->GetCost();
      if (!best || cost < bestCost || (cost == bestCost && path.size() < pathCells)) {
        best = trigger;
        bestCost = cost;
        beside = side;
        pathCells = path.size();
      }
    }
  }
  return best;
}

bool IslandAutopilot::TapCell(platform::GridCell cell) {
  auto* island = runtime_.FindComponent<game::IslandGrid>();
  engine::Camera* camera = engine::Camera::Main();
  if (!island || !camera) return false;
  // A depth of zero or less means the cell isn't in front of the camera, so its pixel can't be
  // tapped.
  const engine::Vec3 pixel = camera->WorldToScreenPoint(island->grid.CellCenter(cell));
  // A finger on the map's buttons presses them, not the cell beneath.
  if (pixel.z <= 0 || engine::UserInterface::Get().IsPointerOverWidget({pixel.x, pixel.y})) {
    return false;
  }
  Tap({pixel.x, pixel.y});
  return true;
}

bool IslandAutopilot::GoForSomething() {
  auto* walker = runtime_.FindComponent<platform::GridWalker>();
  auto* brain = runtime_.FindComponent<platform::CameraBrain>();
  // While the character walks or the camera is away at a close-up, the player watches.
  if ((walker && walker->IsWalking()) || (brain && brain->IsBlending())) return false;
  // Boxes come before the walk and before the time limit, so those in hand are opened even late in
  // a visit.
  if (game::ChestUI::BoxCount(game::ChestUI::Boxes()) > 0 &&
      PressMenu(content::ISLAND_MENU_CHEST.Name())) {
    return true;
  }
  platform::GridCell beside;
  size_t pathCells = 0;
  game::WorldTrigger* target =
      runtime_.time.time - arrivedAt_ < VISIT_SECONDS ? ChooseTarget(beside, pathCells) : nullptr;
  if (!target) {
    if (pressedPlay_) return false;
    pressedPlay_ = PressMenu(content::ISLAND_MENU_PLAY.Name());
    return pressedPlay_;
  }
  auto* island = runtime_.FindComponent<game::IslandGrid>();
  platform::GridCell targetCell{};
  for (const game::IslandGrid::Occupant& occupant : island->occupants) {
    if (occupant.trigger == target) targetCell = occupant.cell;
  }
  // The path includes the cell the character stands on, so a path of one cell means no step is
  // needed.
  const int steps = static_cast<int>(pathCells) - 1;
  if (steps == 0) {
    if (auto* altar = dynamic_cast<game::Altar*>(target->interactable.Get())) {
      altarsVisited_.insert(altar->GetKey());
    }
    tappedOnce_.reset();
    return TapCell(targetCell);
  }
  const int moves = Amount(&game::ItemManager::moves);
  const int reach = std::min(moves, 10);
  // A walk is planned for at most 10 steps. With 4 moves and a target 14 steps away, the die is
  // asked for 10; with 12 moves it isn't needed, and the walk goes 10 steps along. If no roll can
  // be had, any moves left are still walked, and only with none is play pressed.
  if (reach == 0 || (reach < steps && moves < 10)) {
    if (CanRoll()) {
      movesWanted_ = std::min(steps, 10);
      if (PressMenu(content::ISLAND_MENU_DICE.Name())) return true;
    }
    if (reach == 0) {
      pressedPlay_ = PressMenu(content::ISLAND_MENU_PLAY.Name());
      return pressedPlay_;
    }
  }
  // Within reach: tap the thing itself, which walks beside it; else as far along as moves allow.
  platform::GridCell tapAt = targetCell;
  if (steps > reach) {
    auto* finder = runtime_.FindComponent<platform::GridPathFinder>();
    if (!finder || !walker || !walker->CurrentCell()) return false;
    // Index 0 is the character's own cell, so the index equals the steps walked. It stays in range
    // because reach is below steps here.
    tapAt = platform::GridPathFinder::FindPath(island->grid, *walker->CurrentCell(), beside)
                .at(static_cast<size_t>(reach));
  }
  tappedOnce_ = tapAt;
  return TapCell(tapAt);
}

void IslandAutopilot::BeforeFrame() {
  if (Tapping()) return;
  if (runtime_.time.time - lastAction_ < ACTION_SPACING) return;
  game::UIManager* popups = game::UIManager::Instance();
  // An open popup takes the whole turn, even when nothing in it could be pressed, so the map isn't
  // tapped behind it.
  if (popups && popups->HasPopup()) {
    engine::Entity* open = popups->OpenPopupEntity();
    if (open) HandlePopup(*open);
    return;
  }
  GoForSomething();
}

}  // namespace app
