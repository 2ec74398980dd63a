#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

// One cloud of an area's fog: drifts away from the camera while it fades, then goes.
class Cloud : public engine::Component {
 public:
  static constexpr float DURATION = 5.0f;  // seconds of the drift and the fade
  static constexpr float DISTANCE = 2.5f;  // how far it drifts, in multiples of its offset

  // The drift is over and the cloud is about to go.
  engine::Event<Cloud&> OnComplete;
  engine::Ref<engine::MeshRenderer> mesh;  // its own entity's, taken on creation

  // Fades out while moving away from camOrigin in the horizontal plane. With invokeEvents the
  // cloud announces the end and destroys itself; without, it stays, faded, where it drifted to.
  void Activate(engine::Vec3 camOrigin, bool invokeEvents);
  // Gone at once: hidden now, destroyed at the end of the frame.
  void SelfDestruct();

  void OnCreate() override;

 private:
  void OnDriftComplete();
  engine::Material& OwnMaterial(engine::MeshRenderer& renderer);
};

}  // namespace game
