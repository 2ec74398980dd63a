#pragma once

#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/mesh_renderer.h"
#include "frontend/camera_view.h"
#include "frontend/mesh_geometry.h"

namespace engine {
class Animator;
class RenderRegistry;
}  // namespace engine

namespace frontend {

// One drawn copy of a shape: where it is and its colour, laid out as the vertex shader reads it.
struct Instance {
  float model[16];
  float color[4];
};

// Turns the enabled renderers, particle bursts and animated characters into lists of instances,
// one opaque and one see-through list per shape, so the whole scene is a few instanced draws.
// Holds no game state; the lists keep their capacity from frame to frame.
class InstanceBatcher {
 public:
  struct Batch {
    std::vector<Instance> opaque;
    std::vector<Instance> translucent;
  };

  InstanceBatcher();

  // Gathers this frame's instances as seen from the view; now is the runtime's scaled time.
  void Gather(const engine::RenderRegistry& registry, const CameraView& view, double now);
  const Batch& Of(engine::Mesh mesh) const { return batches_[static_cast<size_t>(mesh)]; }
  int InstanceCount() const;

 private:
  void Add(engine::Mesh mesh, const Mat4& model, engine::Color color);
  void AddBursts(const engine::RenderRegistry& registry, const CameraView& view, double now);
  // The bounce of a character's run: how far up it is lifted this frame.
  void StepAnimators(const engine::RenderRegistry& registry, double now);
  float LiftUnder(const engine::Entity& entity) const;

  Batch batches_[MESH_KINDS];
  // Each animated character's stride, advanced by its speed so a change of speed never jumps.
  std::vector<std::pair<const engine::Animator*, float>> phases_, nextPhases_;
  std::vector<std::pair<const engine::Entity*, float>> lifts_;
  double lastNow_ = 0;
};

}  // namespace frontend
