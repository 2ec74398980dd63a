/*
 * Reacts to events from the scene manager, the path finder, the walker and the inventory. A scene
 * load restores the character and the areas from the save and sets the first step limit; after
 * that, each change in the moves held sets it again. A path being set spends its cost, and the end
 * of a walk saves where the character stands. The handlers work on the player and path finder
 * references, which are filled in on creation, or for a late walker on scene load.
 */
#include "world/world_controller.h"

#include <algorithm>
#include <optional>

#include "core/world_save_data.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "progression/item_manager.h"
#include "ui/ui_manager.h"
#include "world/area.h"

namespace game {
namespace {

// The callers cannot go on without the moves, so a missing inventory throws here.
// ItemManager_OnItemUpdated makes its own test instead and lets the event pass.
Item& Moves() {
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory || !inventory->moves) {
    throw engine::InvalidOperationError("No inventory with moves for the world map");
  }
  return *inventory->GetItem(*inventory->moves);
}

}  // namespace

void WorldController::OnCreate() {
  FindPlayer();
  // OnEnable subscribes to the path finder but does not look for it, so the reference must be set
  // by then. One assigned beforehand is kept.
  if (!pathFinder) pathFinder = GetComponent<platform::GridPathFinder>();
  // The path finder knows nothing of popups; a tap behind an open one must not start a walk.
  if (platform::GridPathFinder* finder = pathFinder.Get(); finder && !finder->isBlocked) {
    // Captures nothing and looks the manager up at each call, so it works whichever of the two is
    // created first and does not depend on this controller's lifetime.
    finder->isBlocked = [] {
      const UIManager* popups = UIManager::Instance();
      return popups && popups->HasPopup();
    };
  }
}

// A walker that wakes after this entity is not found on creation; the scene load looks again.
void WorldController::FindPlayer() {
  if (player) return;
  player = GetRuntime().FindComponent<platform::GridWalker>();
  // Covers a walker found after OnEnable has run, since that subscribes only to a player it
  // already has.
  if (player && IsActiveAndEnabled()) {
    player->OnWalkComplete.Subscribe(this, &WorldController::GridWalker_OnWalkComplete);
  }
}

void WorldController::OnEnable() {
  GetRuntime().Scenes().sceneLoaded.Subscribe(this, &WorldController::SceneManager_OnSceneLoaded);
  if (platform::GridWalker* walker = player.Get()) {
    walker->OnWalkComplete.Subscribe(this, &WorldController::GridWalker_OnWalkComplete);
  }
  if (platform::GridPathFinder* finder = pathFinder.Get()) {
    finder->OnPathSet.Subscribe(this, &WorldController::GridPathFinder_OnPathSet);
  }
  ItemManager::OnItemUpdated.Subscribe(this, &WorldController::ItemManager_OnItemUpdated);
}

void WorldController::OnDisable() {
  GetRuntime().Scenes().sceneLoaded.Unsubscribe(this, &WorldController::SceneManager_OnSceneLoaded);
  if (platform::GridWalker* walker = player.Get()) {
    walker->OnWalkComplete.Unsubscribe(this, &WorldController::GridWalker_OnWalkComplete);
  }
  if (platform::GridPathFinder* finder = pathFinder.Get()) {
    finder->OnPathSet.Unsubscribe(this, &WorldController::GridPathFinder_OnPathSet);
  }
  ItemManager::OnItemUpdated.Unsubscribe(this, &WorldController::ItemManager_OnItemUpdated);
}

void WorldController::SceneManager_OnSceneLoaded(const engine::SceneInfo&) {
  engine::Runtime& runtime = GetRuntime();
  for (engine::CanvasGroup* group : runtime.FindComponents<engine::CanvasGroup>()) {
    if (group->IsActiveAndEnabled()) group->interactable = true;
  }
  // Comes before the restore, so that a walker which woke late still gets its saved place. Without
  // a saved place it stays where the scene put it.
  FindPlayer();
  if (platform::GridWalker* walker = player.Get()) {
    if (const std::optional<TransformData> saved = WorldSaveData::GetPlayerPosition()) {
      engine::Transform& transform = walker->GetTransform();
      transform.SetPosition(saved->position);
      transform.SetRotation(saved->rotation);
    }
  }
  for (Area* area : runtime.FindComponents<Area>()) {
    if (!area->IsActiveAndEnabled()) continue;
    if (const std::optional<AreaData> saved = WorldSaveData::GetArea(area->GetKey())) {
      area->Apply(*saved);
    }
  }
  // The update event reports only changes, so the limit for the amount already held is set here.
  UpdateStepLimit(Moves().GetAmount());
}

void WorldController::UpdateStepLimit(int moves) {
  if (platform::GridPathFinder* finder = pathFinder.Get()) {
    // With 4 moves the limit is 4; with 25 it is 10.
    finder->SetStepLimit(std::min(MAX_STEPS, moves));
  }
}

// The step limit keeps the path within the moves owned, so the spend always goes through.
void WorldController::GridPathFinder_OnPathSet() {
  const platform::GridPathFinder* finder = pathFinder.Get();
  if (!finder || finder->LastPath().empty()) return;
  Item& moves = Moves();
  // The path includes the cell the character stands on, so 5 cells cost 4 moves. PathPreview shows
  // the same figure and must change along with this.
  ItemManager::Instance()->Spend(moves, static_cast<int>(finder->LastPath().size()) - 1);
}

void WorldController::GridWalker_OnWalkComplete() {
  if (const platform::GridWalker* walker = player.Get()) {
    WorldSaveData::SavePlayerPosition(walker->GetTransform());
  }
}

void WorldController::ItemManager_OnItemUpdated(Item& item) {
  const ItemManager* inventory = ItemManager::Instance();
  // The event is shared by the items, so others are filtered out by key.
  if (inventory && inventory->moves && item.key == inventory->moves->key) {
    UpdateStepLimit(item.GetAmount());
  }
}

}  // namespace game
