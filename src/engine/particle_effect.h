#pragma once

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/mesh_renderer.h"

namespace engine {

// A burst of small shapes flying out from the entity, such as an obstacle shattering. The front
// end animates it from the moment it is enabled; headless it is only data.
class ParticleEffect : public Component {
 public:
  Mesh mesh = Mesh::Cube;
  Color color = Color::White();
  int count = 12;
  float speed = 4;  // units per second outwards
  float lifetime = 0.8f;
  float size = 0.15f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  int registryIndex_ = -1;
};

}  // namespace engine
