/*
 * Registers the effect for drawing on enabling and withdraws it on disabling.
 */
#include "engine/particle_effect.h"

#include "engine/render_registry.h"

namespace engine {

void ParticleEffect::OnEnable() {
  RenderRegistry::Get().Add(*this);
}

void ParticleEffect::OnDisable() {
  RenderRegistry::Get().Remove(*this);
}

}  // namespace engine
