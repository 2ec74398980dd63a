#include "island_recorder.h"

#include "engine/runtime.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "progression/box.h"
#include "progression/box_opener.h"
#include "progression/dice_roll_ui.h"
#include "progression/dice_ui.h"
#include "progression/upgrade_button.h"
#include "ui/ui_manager.h"
#include "world/area.h"
#include "world/world_interactable.h"

#include "content/island_scene.h"

namespace app {

IslandRecorder::IslandRecorder(engine::Runtime& runtime) : runtime_(runtime) {
  // A live unlock is announced again on every later update of a cleared area: count areas once.
  game::Area::OnAreaUnlocked.Subscribe(nullptr, [this](game::Area& area, bool instant) {
    if (instant || !onIsland_ || !unlocked_.insert(area.GetKey()).second) return;
    visit_["unlocked"].push_back(area.GetKey());
  });
  game::BoxOpener::OnBoxOpened.Subscribe(nullptr, [this](game::Box& box) {
    ++boxesOpened_;
    visit_["boxes"].push_back(box.GetKey());
  });
  game::UpgradeButton::OnUpgrade.Subscribe(nullptr, [this] {
    ++upgradesBought_;
    visit_["upgrades"] = visit_.value("upgrades", 0) + 1;
  });
}

void IslandRecorder::Arrive() {
  onIsland_ = true;
  visit_ = {{"visit", log_.size() + 1},
            {"moves", 0},
            {"rolls", 0},
            {"used", nlohmann::json::array()},
            {"unlocked", nlohmann::json::array()},
            {"boxes", nlohmann::json::array()},
            {"upgrades", 0}};
  character_ = runtime_.FindComponent<platform::GridWalker>();
  if (character_ && character_->CurrentCell()) {
    visit_["arrived_at"] = {character_->CurrentCell()->x, character_->CurrentCell()->y};
  }
  if (auto* finder = runtime_.FindComponent<platform::GridPathFinder>()) {
    finder->OnPathSet.Subscribe(finder, [this, finder] {
      const int steps = static_cast<int>(finder->LastPath().size()) - 1;
      movesSpent_ += steps;
      visit_["moves"] = visit_["moves"].get<int>() + steps;
    });
  }
  for (game::WorldInteractable* thing : runtime_.FindComponents<game::WorldInteractable>()) {
    // A fog lifts by itself when its area opens; only what the player paid for or used counts.
    if (thing->GetInteractableType() == game::InteractableType::ON_UNLOCK) continue;
    thing->OnInteract.AddListener(thing, [this, thing] {
      ++used_;
      visit_["used"].push_back(thing->GetKey());
    });
  }
}

void IslandRecorder::Leave() {
  onIsland_ = false;
  if (leftAt_) visit_["left_at"] = {leftAt_->x, leftAt_->y};
  leftAt_.reset();
  log_.push_back(visit_);
  visit_ = nlohmann::json();
}

void IslandRecorder::AfterFrame(const std::string& activeScene) {
  const bool island = activeScene == content::ISLAND_SCENE;
  if (island && !onIsland_) Arrive();
  if (!island && onIsland_) Leave();
  if (!island) return;
  // Kept every frame: by the time the visit is over, the island and its character are gone.
  if (character_ && character_->CurrentCell()) leftAt_ = *character_->CurrentCell();
  // The die of the dice popup open now, watched once per popup.
  game::UIManager* popups = game::UIManager::Instance();
  engine::Entity* open = popups ? popups->OpenPopupEntity() : nullptr;
  auto* dice = open ? open->GetComponent<game::DiceUI>() : nullptr;
  game::DiceRollUI* die = dice ? dice->diceRoll.Get() : nullptr;
  if (die && watchedDie_ != die) {
    watchedDie_ = die;
    die->OnStopRoll.Subscribe(die, [this](int) {
      ++diceRolled_;
      visit_["rolls"] = visit_["rolls"].get<int>() + 1;
    });
  }
}

nlohmann::json IslandRecorder::Log() const {
  nlohmann::json log = log_;
  if (onIsland_) {
    log.push_back(visit_);
    if (leftAt_) log.back()["left_at"] = {leftAt_->x, leftAt_->y};
  }
  return log;
}

}  // namespace app
