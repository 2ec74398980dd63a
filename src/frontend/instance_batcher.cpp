/*
 * Rebuilds the frame's instance lists from the render registry. Gather empties them, steps the
 * animators, adds the renderers and then the burst pieces that the view may see, and sorts the
 * opaque lists last, once they are full. Both sources go through Add, which picks a list by alpha
 * and measures opaque instances from eye_, so Gather sets the eye first. Strides carry over from
 * the frame before, while burst pieces are worked out afresh from their age.
 */
#include "frontend/instance_batcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/animator.h"
#include "engine/entity.h"
#include "engine/particle_effect.h"
#include "engine/render_registry.h"

namespace frontend {
namespace {

constexpr float GRAVITY = 9.f;

// A repeatable pseudo-random number in [0, 1) for particle j of a burst.
float Scatter(uint32_t seed) {
  seed ^= seed >> 16;
  seed *= 0x7feb352du;
  seed ^= seed >> 15;
  seed *= 0x846ca68bu;
  seed ^= seed >> 16;
  // The low 24 bits fit a float exactly, so the largest result, 0xffffff / 0x1000000, stays below
  // 1 instead of rounding up to it.
  return static_cast<float>(seed & 0xffffff) / static_cast<float>(0x1000000);
}

float LargestScale(engine::Vec3 scale) {
  return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

}  // namespace

InstanceBatcher::InstanceBatcher() {
  for (int i = 0; i < MESH_KINDS; ++i) {
    batches_[i].opaque.reserve(256);
    batches_[i].translucent.reserve(32);
    distances_[i].reserve(256);
    // Gives DrawOrder a valid order even before the first Gather.
    order_[i] = ALL_MESHES[i];
  }
  sortedIndex_.reserve(256);
  sorted_.reserve(256);
  phases_.reserve(8);
  nextPhases_.reserve(8);
  lifts_.reserve(8);
}

int InstanceBatcher::InstanceCount() const {
  size_t count = 0;
  for (const Batch& batch : batches_) count += batch.opaque.size() + batch.translucent.size();
  return static_cast<int>(count);
}

void InstanceBatcher::Add(engine::Mesh mesh, const Mat4& model, engine::Color color,
                          bool background) {
  Batch& batch = batches_[static_cast<size_t>(mesh)];
  const bool opaque = color.a >= 0.999f;
  std::vector<Instance>& list = opaque ? batch.opaque : batch.translucent;
  if (opaque) {
    // One distance is pushed for each opaque instance, in step with the list, because
    // SortNearestFirst uses the same index for both. Infinity puts a background behind the rest.
    // Translucent instances get no distance and stay in the order they were added.
    distances_[static_cast<size_t>(mesh)].push_back(
        background ? std::numeric_limits<float>::infinity() : DistanceToBox(model, eye_));
  }
  Instance& instance = list.emplace_back();
  std::copy(std::begin(model.m), std::end(model.m), instance.model);
  instance.color[0] = color.r;
  instance.color[1] = color.g;
  instance.color[2] = color.b;
  instance.color[3] = color.a;
}

void InstanceBatcher::Gather(const engine::RenderRegistry& registry, const CameraView& view,
                             double now) {
  for (int i = 0; i < MESH_KINDS; ++i) {
    batches_[i].opaque.clear();
    batches_[i].translucent.clear();
    distances_[i].clear();
  }
  eye_ = view.position;
  // Has to run before the loop, which reads the lifts it fills.
  StepAnimators(registry, now);
  for (const engine::MeshRenderer* renderer : registry.Renderers()) {
    if (!renderer->material || renderer->material->color.a <= 0.001f) continue;
    engine::Pose pose = renderer->GetTransform().WorldPose();
    // Half the diagonal of a unit cube is about 0.866, so 0.87 times the largest scale gives a
    // sphere that holds the box however it is turned.
    if (!view.MaySee(pose.position, 0.87f * LargestScale(pose.scale))) continue;
    if (!lifts_.empty()) pose.position.y += LiftUnder(renderer->GetEntity());
    Add(renderer->mesh, Mat4::FromPose(pose), renderer->material->color, renderer->background);
  }
  AddBursts(registry, view, now);
  SortNearestFirst();
}

// The matrix's first three columns are the box's edges, and the eye's offset is clamped to half an
// edge each way. With an edge of (2, 0, 0) and the eye 3 away along x, 6 / 4 = 1.5 is clamped to
// 0.5, the nearest point lies 1 from the centre and the distance is 2. An eye inside the box gets
// about 0.
float InstanceBatcher::DistanceToBox(const Mat4& model, engine::Vec3 eye) {
  const engine::Vec3 centre{model.m[12], model.m[13], model.m[14]};
  const engine::Vec3 fromCentre = eye - centre;
  engine::Vec3 nearest = centre;
  for (int axis = 0; axis < 3; ++axis) {
    const engine::Vec3 edge{model.m[axis * 4], model.m[axis * 4 + 1], model.m[axis * 4 + 2]};
    const float squared = engine::Vec3::Dot(edge, edge);
    // An axis scaled to nothing adds no extent, and dividing by its length would fail.
    if (squared < 1e-12f) continue;
    nearest += edge * std::clamp(engine::Vec3::Dot(fromCentre, edge) / squared, -0.5f, 0.5f);
  }
  return (eye - nearest).Length();
}

void InstanceBatcher::SortNearestFirst() {
  float meanDistance[MESH_KINDS];
  for (int i = 0; i < MESH_KINDS; ++i) {
    std::vector<Instance>& list = batches_[i].opaque;
    const std::vector<float>& distances = distances_[i];
    double sum = 0;
    size_t counted = 0;
    for (float d : distances) {
      // One infinite distance would make the whole mean infinite and send the shape to the back.
      if (std::isinf(d)) continue;
      sum += d;
      ++counted;
    }
    meanDistance[i] = counted == 0 ? std::numeric_limits<float>::infinity()
                                   : static_cast<float>(sum / static_cast<double>(counted));
    if (list.size() < 2) continue;
    // Indices are sorted rather than the 80-byte instances, which are then copied once into order.
    // distances_ is left as it was gathered, so after this it no longer lines up with the list.
    sortedIndex_.resize(list.size());
    for (uint32_t k = 0; k < sortedIndex_.size(); ++k) sortedIndex_[k] = k;
    // Ties go by the registry's order, so the same scene is always drawn the same way (std::sort
    // with a tie-break: a stable sort would take memory each frame).
    std::sort(sortedIndex_.begin(), sortedIndex_.end(), [&](uint32_t a, uint32_t b) {
      return distances[a] != distances[b] ? distances[a] < distances[b] : a < b;
    });
    sorted_.clear();
    for (uint32_t k : sortedIndex_) sorted_.push_back(list[k]);
    std::copy(sorted_.begin(), sorted_.end(), list.begin());
  }
  std::copy(std::begin(ALL_MESHES), std::end(ALL_MESHES), std::begin(order_));
  std::sort(std::begin(order_), std::end(order_), [&](engine::Mesh a, engine::Mesh b) {
    const size_t i = static_cast<size_t>(a), j = static_cast<size_t>(b);
    return meanDistance[i] != meanDistance[j] ? meanDistance[i] < meanDistance[j] : i < j;
  });
}

void InstanceBatcher::AddBursts(const engine::RenderRegistry& registry, const CameraView& view,
                                double now) {
  for (const engine::RenderRegistry::Burst& burst : registry.Bursts()) {
    const engine::ParticleEffect& effect = *burst.effect;
    const float age = static_cast<float>(now - burst.startedAt);
    if (age < 0 || age >= effect.lifetime || effect.lifetime <= 0) continue;
    const engine::Vec3 origin = effect.GetTransform().Position();
    const float reach = effect.speed * effect.lifetime + effect.size;
    if (!view.MaySee(origin, reach)) continue;
    // The age is below the lifetime, so this stays above 0; with a quarter of the life left, a
    // piece has half its size.
    const float left = 1.f - age / effect.lifetime;
    // Pieces shrink as they fly, and fall.
    const float size = effect.size * std::sqrt(left);
    // The start time is the same in each frame of a burst, so its pieces get the same random
    // numbers again and fly on smoothly without being stored.
    const uint32_t seed = static_cast<uint32_t>(burst.startedAt * 1000.0);
    for (int j = 0; j < effect.count; ++j) {
      const uint32_t key = seed * 7919u + static_cast<uint32_t>(j) * 104729u;
      const float around = 2 * std::numbers::pi_v<float> * Scatter(key);
      const float up = 0.2f + 0.8f * Scatter(key + 1);
      // Makes the direction one unit long: an up of 0.6 leaves 0.8 for the horizontal part.
      const float flat = std::sqrt(1 - up * up);
      const float pace = effect.speed * (0.6f + 0.4f * Scatter(key + 2));
      const engine::Vec3 direction{std::cos(around) * flat, up, std::sin(around) * flat};
      engine::Pose pose;
      pose.position =
          origin + direction * (pace * age) - engine::Vec3{0, 0.5f * GRAVITY, 0} * (age * age);
      pose.rotation = engine::Quat::Euler(720.f * age * Scatter(key + 3), 540.f * age, 0);
      pose.scale = engine::Vec3::One() * size;
      Add(effect.mesh, Mat4::FromPose(pose), effect.color);
    }
  }
}

void InstanceBatcher::StepAnimators(const engine::RenderRegistry& registry, double now) {
  // Time that runs back counts as 0 and a long gap as 0.1 s, so the stride does not leap after a
  // stall.
  const float step = std::clamp(static_cast<float>(now - lastNow_), 0.f, 0.1f);
  lastNow_ = now;
  nextPhases_.clear();
  lifts_.clear();
  for (const engine::Animator* animator : registry.Animators()) {
    float phase = 0;
    // An animator not seen in the last frame starts at phase 0; one that has left the registry is
    // not copied over and so drops out.
    for (const auto& [known, value] : phases_) {
      if (known == animator) phase = value;
    }
    // "Speed" is 0 standing and 1 at full pace: the stride quickens and the bounce grows with it.
    const float speed = std::clamp(animator->GetFloat("Speed"), 0.f, 1.5f);
    phase += step * (3.f + 12.f * speed);
    // Whole turns are taken off to keep the float precise; the sine is the same without them.
    nextPhases_.emplace_back(animator, std::fmod(phase, 2 * std::numbers::pi_v<float>));
    // Neither case goes below 0, so nothing sinks: at speed 1 the lift reaches 0.2, and standing
    // still it sways between 0 and 0.04.
    const float bounce = speed > 0.01f ? (0.05f + 0.15f * speed) * std::abs(std::sin(phase))
                                       : 0.02f * (1 + std::sin(phase));
    lifts_.emplace_back(&animator->GetEntity(), bounce);
  }
  phases_.swap(nextPhases_);
}

float InstanceBatcher::LiftUnder(const engine::Entity& entity) const {
  // The entity itself is tried first, then its parents, so the parts of a character rise together,
  // and the nearest animated one decides alone: lifts are not added up.
  for (const engine::Entity* e = &entity; e; e = e->GetParent()) {
    for (const auto& [animated, lift] : lifts_) {
      if (animated == e) return lift;
    }
  }
  return 0;
}

}  // namespace frontend
