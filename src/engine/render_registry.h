#pragma once

#include <vector>

#include "engine/runtime_module.h"

namespace engine {

class Animator;
class MeshRenderer;
class ParticleEffect;
class Runtime;

// The renderers, particle bursts and animators that are enabled, so drawing a frame costs what is
// shown, not what the scenes hold (pooled cubes wait inactive). Order is not kept: removal swaps
// with the back.
class RenderRegistry : public RuntimeModule {
 public:
  struct Burst {
    ParticleEffect* effect;  // raw: an effect leaves the registry before it is destroyed
    double startedAt;        // scaled seconds, when it was enabled: slow time slows the burst
  };

  explicit RenderRegistry(Runtime& runtime);
  static RenderRegistry& Get();

  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  const std::vector<Burst>& Bursts() const { return bursts_; }
  const std::vector<Animator*>& Animators() const { return animators_; }

 private:
  friend class Animator;
  friend class MeshRenderer;
  friend class ParticleEffect;
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  void Add(Animator& animator);
  void Remove(Animator& animator);

  Runtime& runtime_;
  std::vector<MeshRenderer*> renderers_;  // raw: a renderer leaves before it is destroyed
  std::vector<Burst> bursts_;
  std::vector<Animator*> animators_;  // raw, as the renderers
};

}  // namespace engine
