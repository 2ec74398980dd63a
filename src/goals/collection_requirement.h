#pragma once

#include <string>

#include "goals/requirement.h"

namespace engine {
class Entity;
struct EntityTemplate;
struct SceneInfo;
}  // namespace engine

namespace game {

class Interactable;

// A goal of picking up a number of level pickups, which the spawner lays for it. Counting goes on
// past the target, and each pickup past it says complete again.
class CollectionRequirement : public Requirement {
 public:
  // Designer-set.
  const engine::EntityTemplate* collectable = nullptr;  // a pickup carrying a LevelCollectable
  int amount = 0;                                       // pickups to collect
  int spawnInterval = 0;                                // cubes between two spawns
  bool active = true;                                   // whether its spawn entry is active

  ~CollectionRequirement() override;

  // Resets the progress, starts counting the pickups of this scene and says what is needed.
  void Init() override;
  bool IsComplete() const override { return currentValue >= requiredValue; }
  bool IsSuccess() const override { return IsComplete(); }

  // The id of the LevelCollectable that `collectable` carries, learnt by Init; empty before.
  const std::string& GetCollectableId() const { return collectableId; }

  void Interactable_OnInterract(Interactable& interactable, engine::Entity& who);
  void SceneManager_OnSceneUnloaded(const engine::SceneInfo& scene);

 private:
  // Assets made and dropped while a runtime lives (tests) leave no callback behind.
  void StopListening();
  void LearnCollectableId();
  // Has the running level's pickup spawner lay this goal's pickup; a level without a spawner
  // lays none.
  void AddSpawnEntry();
  // The sound manager's goal sound, when there is a sound manager.
  void PlayCollectedSound();

  std::string collectableId;
};

}  // namespace game
