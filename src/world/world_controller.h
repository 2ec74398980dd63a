#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_manager.h"

namespace platform {
class GridPathFinder;
class GridWalker;
}  // namespace platform

namespace game {

class Item;

// Ties the character's walks to the move economy and the world save file: walks are limited to
// min(10, moves) steps and paid when they start, the character's place is saved when it stops, and
// every scene load restores the character and the areas.
class WorldController : public engine::Component {
 public:
  static constexpr int MAX_STEPS = 10;

  engine::Ref<platform::GridWalker> player;          // the first walker of the scene
  engine::Ref<platform::GridPathFinder> pathFinder;  // the one on this entity

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindPlayer();
  void UpdateStepLimit(int moves);
  void SceneManager_OnSceneLoaded(const engine::SceneInfo& scene);
  void GridPathFinder_OnPathSet();
  void GridWalker_OnWalkComplete();
  void ItemManager_OnItemUpdated(Item& item);
};

}  // namespace game
