#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data_asset.h"
#include "core/style.h"
#include "engine/material.h"
#include "engine/post_process_volume.h"
#include "track/obstacle_chance.h"

namespace engine {
struct EntityTemplate;
}

namespace game {

// How one style looks: its scenery, background, sky, picture profile and obstacle models.
// Several descriptions may share a style.
struct StyleData : DataAsset {
  Style style = Style::JUNGLE;
  std::string name;  // as a player would call the style: "Temple and wood"
  const engine::EntityTemplate* spawnPrefab = nullptr;  // scenery placed once per run, or none
  std::vector<ObstacleChance> obstaclePrefabs;
  std::shared_ptr<const engine::PostProcessProfile> profile;
  std::shared_ptr<engine::Material> skybox;
  std::shared_ptr<engine::Material> background;
};

}  // namespace game
