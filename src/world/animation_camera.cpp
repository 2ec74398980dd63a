/*
 * Turns each camera request into a position tween, a rotation tween or both. The two kinds have
 * separate handles, so a move and a turn can run together, while a second request of the same kind
 * is dropped. The confiner goes off when the camera leaves for the start pose and comes back on
 * when a move to the playing pose completes.
 */
#include "world/animation_camera.h"

#include <utility>

#include "engine/entity.h"
#include "engine/log.h"
#include "platform/camera_confiner.h"
#include "platform/tween.h"

namespace game {

void AnimationCamera::TransitionToStartPosition(bool forceInstant) {
  if (platform::CameraConfiner* limits = confiner.Get()) limits->SetEnabled(false);
  engine::Entity* start = startPosition.Get();
  if (!start) return;
  // An instant request is still a tween, of zero length, so one already running makes it drop too.
  const float duration = forceInstant ? 0 : transitionTime;
  MoveTo(start->GetTransform().Position(), duration, false);
  RotateTo(start->GetTransform().EulerAngles(), duration, false);
}

void AnimationCamera::TransitionToPlayingPosition() {
  engine::Entity* playing = playingTransform.Get();
  if (!playing) return;
  if (vCam && !transitionTweenPos) engine::Log::Debug("Move");
  // The limits return only on arrival, because the glide may begin outside them.
  MoveTo(playing->GetTransform().Position(), PLAYING_TRANSITION_TIME, true);
  RotateTo(playing->GetTransform().EulerAngles(), PLAYING_TRANSITION_TIME, false);
}

void AnimationCamera::RotateToPlayingRotation(float time) {
  if (engine::Entity* playing = playingTransform.Get()) {
    RotateTo(playing->GetTransform().EulerAngles(), time, true);
  }
}

void AnimationCamera::TransitionRotationTo(engine::Vec3 rotValue, float time) {
  RotateTo(rotValue, time, true);
}

void AnimationCamera::MoveTo(engine::Vec3 position, float duration, bool confineAtEnd) {
  engine::Entity* camera = vCam.Get();
  // A handle reads as not running once its tween ended or was dropped with its target, so a lost
  // tween can never block the camera for good.
  if (!camera || transitionTweenPos) return;
  platform::TweenOptions options;
  options.link = this;  // the callback is ours
  options.onComplete = [this, confineAtEnd] {
    // Frees the slot, so the next move request is accepted.
    transitionTweenPos.Reset();
    if (!confineAtEnd) return;
    // Looked up at the end, as the confiner may have gone during the move.
    if (platform::CameraConfiner* limits = confiner.Get()) limits->SetEnabled(true);
  };
  transitionTweenPos = platform::TweenService::Get().Move(camera->GetTransform(), position,
                                                          duration, std::move(options));
}

void AnimationCamera::RotateTo(engine::Vec3 degrees, float duration, bool easeInOut) {
  engine::Entity* camera = vCam.Get();
  if (!camera || transitionTweenRot) return;
  platform::TweenOptions options;
  // Without the flag the default ease of TweenOptions applies.
  if (easeInOut) options.ease = platform::Ease::InOutCubic;
  options.link = this;
  options.onComplete = [this] { transitionTweenRot.Reset(); };
  // Shortest takes a turn from 350 to 10 degrees through 20 degrees, not back through 340.
  transitionTweenRot =
      platform::TweenService::Get().Rotate(camera->GetTransform(), degrees, duration,
                                           platform::RotateMode::Shortest, std::move(options));
}

}  // namespace game
