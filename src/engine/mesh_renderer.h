#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/material.h"

namespace engine {

// The primitive shapes the front end can draw; the game needs no model files. A puff is a sphere of
// few facets, for the many soft round things (clouds, footprints) that need no smooth outline.
enum class Mesh { Cube, Sphere, Cylinder, Capsule, Cone, Quad, Pyramid, Torus, Puff };

// Draws a primitive shape with a material at its entity's transform while enabled.
class MeshRenderer : public Component {
 public:
  Mesh mesh = Mesh::Cube;
  // Shared when several renderers show one material (a style's background); each renderer that
  // flashes or fades gets its own.
  std::shared_ptr<Material> material = std::make_shared<Material>();
  // Lies behind every other opaque shape wherever they meet on screen (the sea under the island):
  // drawn after them, so the depth test spares it the pixels they cover.
  bool background = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  int registryIndex_ = -1;
};

}  // namespace engine
