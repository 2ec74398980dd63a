#pragma once

#include <vector>

#include "engine/component.h"
#include "pickups/collectable_spawn_chance.h"
#include "pickups/interactable_template_cache.h"

namespace engine {
class Entity;
}

namespace game {

class Collectable;
class Cube;
class Interactable;

// Lays the run's extra pickups (hearts, shields, artifacts, goal pickups) on the empty faces of
// each cube as it is laid, and keeps per-entry counts of what was placed, touched and passed.
class CollectableSpawner : public engine::Component {
 public:
  // Designer-set entries, in order; collection goals append theirs.
  std::vector<CollectableSpawnChance> collectableSpawnChances;

  std::vector<CollectableSpawnChance>& GetSpawnChances() { return collectableSpawnChances; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void LevelController_OnCubeSpawned(Cube& cube);
  void Interactable_OnInterract(Interactable& interactable, engine::Entity& who);
  void Collectable_OnCollectableReset(Collectable& collectable);
  // The first entry whose template carries this id; none when no entry does.
  CollectableSpawnChance* EntryWithId(const std::string& id);

  InteractableTemplateCache templates;
  // Reused on every laid cube so laying allocates nothing once warm.
  std::vector<size_t> dueEntries;
};

}  // namespace game
