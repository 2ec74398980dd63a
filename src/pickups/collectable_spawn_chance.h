#pragma once

namespace engine {
struct EntityTemplate;
}

namespace game {

// One kind of pickup the spawner lays on the track, how often, and what became of its copies in
// this run. Level entries come in designer order; collection goals append theirs.
struct CollectableSpawnChance {
  // Its interactable's id is what ties touched and passed pickups back to this entry.
  const engine::EntityTemplate* collectableToSpawn = nullptr;
  int afterAmountOfCube = 50;
  // Still due while collected <= max: one touch more than max stops it.
  int max = 1;
  int collected = 0;
  // Placed minus touched minus passed; for inspection, it never limits spawning.
  int activeAmount = 0;
  // Carried with the content; nothing reads it.
  int spawnAtCube = 0;
  int lastSpawn = 0;
  bool active = true;
};

}  // namespace game
