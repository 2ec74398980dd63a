#pragma once

#include <cstdint>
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
// The opaque lists, and the shapes, come nearest first, so what stands behind is hidden by the
// depth test rather than painted over; a background shape comes after the rest of its list. Holds
// no game state; the lists keep their capacity from frame to frame.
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
  // The shapes in the order their opaque lists are best drawn: by the mean distance of their
  // instances other than backgrounds, nearest first; shapes without such instances last.
  const engine::Mesh* DrawOrder() const { return order_; }

  // How far the eye is from the nearest point of the unit box a model matrix places, for a
  // model of rotation and scale (its columns at right angles).
  static float DistanceToBox(const Mat4& model, engine::Vec3 eye);

 private:
  void Add(engine::Mesh mesh, const Mat4& model, engine::Color color, bool background = false);
  void SortNearestFirst();
  void AddBursts(const engine::RenderRegistry& registry, const CameraView& view, double now);
  // The bounce of a character's run: how far up it is lifted this frame.
  void StepAnimators(const engine::RenderRegistry& registry, double now);
  float LiftUnder(const engine::Entity& entity) const;

  Batch batches_[MESH_KINDS];
  // Beside each opaque list: its instances' distances, and room to sort them in.
  std::vector<float> distances_[MESH_KINDS];
  std::vector<uint32_t> sortedIndex_;
  std::vector<Instance> sorted_;
  engine::Mesh order_[MESH_KINDS];
  engine::Vec3 eye_;
  // Each animated character's stride, advanced by its speed so a change of speed never jumps.
  std::vector<std::pair<const engine::Animator*, float>> phases_, nextPhases_;
  std::vector<std::pair<const engine::Entity*, float>> lifts_;
  double lastNow_ = 0;
};

}  // namespace frontend
