#pragma once

namespace engine {
struct EntityTemplate;
}

namespace game {

// One weighted entry of a track recipe: a cube template, or a section whose children are cubes.
struct CubeSpawnChance {
  float chance = 0;
  const engine::EntityTemplate* cubesToSpawn = nullptr;
  // Non-zero bounds on the cubes laid so far, both included.
  int spawnOnlyAfter = 0;
  int spawnOnlyBefore = 0;
  bool active = true;
};

}  // namespace game
