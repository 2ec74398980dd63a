/*
 * Lists the renderer in the render registry from enabling until disabling.
 */
#include "engine/mesh_renderer.h"

#include "engine/render_registry.h"

namespace engine {

void MeshRenderer::OnEnable() {
  RenderRegistry::Get().Add(*this);
}

void MeshRenderer::OnDisable() {
  RenderRegistry::Get().Remove(*this);
}

}  // namespace engine
