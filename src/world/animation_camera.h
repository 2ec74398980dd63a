#pragma once

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "platform/tween_handle.h"

namespace engine {
class Entity;
}
namespace platform {
class CameraConfiner;
}

namespace game {

// Glides a virtual camera between a start pose outside the map's limits and the playing pose,
// lifting the limits for the way out and restoring them once the playing pose is reached. A move
// or turn under way is never replaced by a later request.
class AnimationCamera : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Entity> vCam;
  engine::Ref<engine::Entity> startPosition;
  engine::Ref<engine::Entity> playingTransform;
  engine::Ref<platform::CameraConfiner> confiner;
  float transitionTime = 1;

  platform::TweenHandle transitionTweenPos;
  platform::TweenHandle transitionTweenRot;

  void TriggerStartPosition() { TransitionToStartPosition(true); }
  // Instant puts the camera there by the next frame's late tick.
  void TransitionToStartPosition(bool forceInstant);
  void TransitionToPlayingPosition();
  void RotateToPlayingRotation(float time);
  void TransitionRotationTo(engine::Vec3 rotValue, float time);

 private:
  static constexpr float PLAYING_TRANSITION_TIME = 1;

  void MoveTo(engine::Vec3 position, float duration, bool confineAtEnd);
  void RotateTo(engine::Vec3 degrees, float duration, bool easeInOut);
};

}  // namespace game
