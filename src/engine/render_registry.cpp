/*
 * Keeps flat lists of renderers, particle effects and animators, where each listed object stores
 * its own index, so adding and removing take constant time. Remove fills the gap with the back
 * element and rewrites that element's index; an index of -1 means not listed, which makes a second
 * Remove harmless. Add does not look for an earlier entry, so an object must be removed before it
 * is added again.
 */
#include "engine/render_registry.h"

#include "engine/animator.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/runtime.h"

namespace engine {

RenderRegistry::RenderRegistry(Runtime& runtime) : runtime_(runtime) {
  renderers_.reserve(1024);
  bursts_.reserve(32);
}

RenderRegistry& RenderRegistry::Get() {
  return Runtime::Current().Module<RenderRegistry>();
}

void RenderRegistry::Add(MeshRenderer& renderer) {
  renderer.registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&renderer);
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
  const int index = renderer.registryIndex_;
  if (index < 0) return;
  // Removing index 0 of three moves the element at 2 into 0. When the renderer is itself the last,
  // this step writes its old index back, so the reset to -1 has to come last.
  MeshRenderer* last = renderers_.back();
  renderers_[static_cast<size_t>(index)] = last;
  last->registryIndex_ = index;
  renderers_.pop_back();
  renderer.registryIndex_ = -1;
}

void RenderRegistry::Add(ParticleEffect& effect) {
  effect.registryIndex_ = static_cast<int>(bursts_.size());
  bursts_.push_back({&effect, runtime_.time.time});
}

void RenderRegistry::Remove(ParticleEffect& effect) {
  const int index = effect.registryIndex_;
  if (index < 0) return;
  bursts_[static_cast<size_t>(index)] = bursts_.back();
  bursts_[static_cast<size_t>(index)].effect->registryIndex_ = index;
  bursts_.pop_back();
  effect.registryIndex_ = -1;
}

void RenderRegistry::Add(Animator& animator) {
  animator.registryIndex_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
}

void RenderRegistry::Remove(Animator& animator) {
  const int index = animator.registryIndex_;
  if (index < 0) return;
  Animator* last = animators_.back();
  animators_[static_cast<size_t>(index)] = last;
  last->registryIndex_ = index;
  animators_.pop_back();
  animator.registryIndex_ = -1;
}

}  // namespace engine
