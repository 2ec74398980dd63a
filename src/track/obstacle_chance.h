#pragma once

namespace engine {
struct EntityTemplate;
}

namespace game {

struct BlockerInfo;

// One weighted obstacle model of a style. Weights of 0 or less are never drawn but still listed.
struct ObstacleChance {
  const engine::EntityTemplate* prefab = nullptr;
  float chance = 0;
  // What the model's Blocker carries, kept beside the template so it can be listed without
  // building the model; none when the model has no Blocker.
  const BlockerInfo* blocker = nullptr;
};

}  // namespace game
