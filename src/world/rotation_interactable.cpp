#include "world/rotation_interactable.h"

#include <utility>

#include "engine/entity.h"
#include "engine/math/quaternion.h"
#include "engine/runtime.h"
#include "platform/camera_brain.h"
#include "platform/tween.h"
#include "platform/virtual_camera.h"

namespace game {

void RotationInteractable::OnCreate() {
  WorldInteractable::OnCreate();
  brain = GetRuntime().FindComponent<platform::CameraBrain>();
  vCam = GetEntity().GetComponentInChildren<platform::VirtualCamera>();
  if (platform::VirtualCamera* camera = vCam.Get()) camera->SetEnabled(false);
}

void RotationInteractable::Execute(float turnDuration) {
  WorldInteractable::Execute(turnDuration);
  engine::Entity* turned = target.Get();
  if (!turned) return;
  // A tween of 0 seconds would land only at the next step; a restored map must not show the
  // object turning, not even for one frame.
  if (turnDuration <= 0) {
    turned->GetTransform().SetLocalRotation(engine::Quat::Euler(rotation));
    OnTurnComplete();
    return;
  }
  platform::TweenOptions options;
  options.ease = ease;
  options.onComplete = [this] { OnTurnComplete(); };
  options.link = this;
  platform::TweenService::Get().LocalRotate(turned->GetTransform(), rotation, turnDuration,
                                            std::move(options));
}

void RotationInteractable::OnTurnComplete() {
  if (removeObjectAfter) StartTask(CO_Remove());
}

engine::Task RotationInteractable::CO_Remove() {
  co_await engine::WaitSeconds(REMOVE_DELAY);
  if (engine::Entity* turned = target.Get()) turned->SetActive(false);
}

engine::Task RotationInteractable::InteractInternal() {
  if (platform::VirtualCamera* camera = vCam.Get()) camera->SetEnabled(true);
  // A brain that woke after this entity was not there to be found on creation.
  if (!brain) brain = GetRuntime().FindComponent<platform::CameraBrain>();
  // The brain takes up a newly enabled camera only in its late frame, so it is asked after each
  // wait: asked before the first, it would never report the blend just begun.
  do {
    co_await engine::WaitSeconds(BLEND_POLL);
  } while (brain && brain->IsBlending());
  Execute(duration);
  co_await engine::WaitSeconds(duration + 0.5f);
  if (platform::VirtualCamera* camera = vCam.Get()) camera->SetEnabled(false);
}

}  // namespace game
