#pragma once

#include <array>

#include "engine/math/color.h"

namespace engine {
class Entity;
struct EntityTemplate;
}  // namespace engine

namespace content {

// The collision layer of cubes, which the cube input's press ray looks for.
constexpr int CUBE_LAYER = 8;

// What the template puts on one face: nothing, a pickup, or an obstacle whose model the level's
// style chooses.
struct FaceContent {
  const engine::EntityTemplate* pickup = nullptr;
  bool obstacle = false;
  int damage = 1;
};

// What a cube looks like and carries.
struct CubeLook {
  float size = 2;
  engine::Color color{0.6f, 0.56f, 0.48f, 1};
  std::array<FaceContent, 4> faces;
  const engine::EntityTemplate* shatter = nullptr;  // the burst a hit obstacle leaves
};

// Makes a track cube out of an empty entity: its body, a trigger volume the runner enters and the
// press ray hits, the rotator, and four faces that each face outwards; the first is on top when
// the cube is laid unturned.
void BuildCube(engine::Entity& root, const CubeLook& look);

}  // namespace content
