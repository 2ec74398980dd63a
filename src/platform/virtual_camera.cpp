#include "platform/virtual_camera.h"

#include <vector>

#include "engine/object.h"
#include "engine/static_state.h"

namespace platform {
namespace {

// The enabled cameras in the order they were enabled, so the latest is last. References rather
// than pointers: a camera destroyed without being disabled must read as gone, never dangle.
std::vector<engine::Ref<VirtualCamera>>& Bidders() {
  static std::vector<engine::Ref<VirtualCamera>> cameras;
  return cameras;
}

// Cameras of an earlier runtime must not bid in the next one.
const engine::ResetWithRuntime resetEnabled([] { Bidders().clear(); });

void Forget(const VirtualCamera* camera) {
  std::erase_if(Bidders(), [camera](const engine::Ref<VirtualCamera>& ref) {
    return ref.Get() == camera || !ref;
  });
}

}  // namespace

void VirtualCamera::OnEnable() {
  Forget(this);
  Bidders().push_back(this);
}

void VirtualCamera::OnDisable() {
  Forget(this);
}

VirtualCamera* VirtualCamera::Best() {
  VirtualCamera* best = nullptr;
  for (const engine::Ref<VirtualCamera>& ref : Bidders()) {
    VirtualCamera* camera = ref.Get();
    // At equal priority the later entry wins: it was enabled last.
    if (camera && (!best || camera->priority >= best->priority)) best = camera;
  }
  return best;
}

}  // namespace platform
