#pragma once

#include <vector>

#include "core/data_asset.h"
#include "track/cube_spawn_chance.h"

namespace engine {
struct EntityTemplate;
}

namespace game {

// A track recipe: the plain cube that starts the track and fills failed draws, and the weighted
// templates laid after it.
struct CubeSpawnSettings : DataAsset {
  std::vector<CubeSpawnChance> spawnableCubes;
  const engine::EntityTemplate* fallBackCube = nullptr;
  // Cubes laid before the run starts; also how far ahead of the runner the track is kept.
  int minimumActiveCubes = 10;
  // Fall-back cubes that begin the track.
  int saveCubes = 6;
  // Distance between the centres of two consecutive cubes.
  float cubeSize = 0;
};

}  // namespace game
