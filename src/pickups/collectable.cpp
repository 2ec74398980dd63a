#include "pickups/collectable.h"

#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "pickups/magnet.h"
#include "track/cube.h"
#include "track/level_controller.h"

namespace game {

void Collectable::OnCreate() {
  startPos = GetTransform().LocalPosition();
}

void Collectable::OnEnable() {
  Interactable::OnEnable();
  parent = GetEntity().GetComponentInParent<Cube>();
  Cube::OnCubeExited.Subscribe(this, &Collectable::Cube_OnCubeExited);
  if (removalDue) {
    LevelController::OnCubeSpawned.Subscribe(this, &Collectable::LevelController_OnCubeSpawned);
  }
}

void Collectable::OnDisable() {
  Interactable::OnDisable();
  Cube::OnCubeExited.Unsubscribe(this, &Collectable::Cube_OnCubeExited);
  if (removalDue) {
    LevelController::OnCubeSpawned.Unsubscribe(this, &Collectable::LevelController_OnCubeSpawned);
  }
}

void Collectable::OnContactEnter(engine::Collider& other) {
  Interactable::OnContactEnter(other);
  // Every overlap is a chance to be attracted, whether or not it was a touch.
  Magnet* magnet = other.GetEntity().GetComponent<Magnet>();
  if (magnet && magnet->IsActive()) SetTarget(magnet->GetTarget());
}

void Collectable::SetTarget(engine::Entity* transform) {
  target = transform;
  if (!CO_clearTargetAfter) CO_clearTargetAfter = StartTask(CO_UnfollowTimer());
}

engine::Task Collectable::CO_UnfollowTimer() {
  co_await engine::WaitSeconds(unfollowAfter);
  ClearTarget();
  CO_clearTargetAfter.reset();
}

void Collectable::Interact(engine::Entity&, engine::Entity&) {
  GetEntity().SetActive(false);
}

void Collectable::Reset() {
  GetEntity().SetActive(true);
  ClearTarget();
  GetTransform().SetLocalPosition(startPos);
}

void Collectable::ControlledUpdate() {
  // A pickup at rest costs this one test per frame.
  if (target) FlyTowardsTarget();
}

void Collectable::FlyTowardsTarget() {
  engine::Transform& transform = GetTransform();
  const engine::Vec3 from = transform.Position();
  const engine::Vec3 to = target->GetTransform().Position();
  const engine::Vec3 offset = to - from;
  const float distance = offset.Length();
  const float step = speed * GetRuntime().time.deltaTime;
  transform.SetPosition(distance <= step ? to : from + offset * (step / distance));
}

void Collectable::Cube_OnCubeExited(Cube& cube) {
  if (&cube != parent.Get()) return;
  OnCollectableReset.Raise(*this);
  if (!destroyOnExit || removalDue) return;
  GetRuntime().Destroy(GetEntity(), despawnTime);
  removalDue = true;
  LevelController::OnCubeSpawned.Subscribe(this, &Collectable::LevelController_OnCubeSpawned);
}

void Collectable::LevelController_OnCubeSpawned(Cube& cube) {
  // The pool may lay the cube again before the delay is up; the pickup must not ride it back to
  // the front of the track, where a new pickup can be placed on the same face.
  if (&cube != parent.Get()) return;
  GetEntity().SetActive(false);
  GetRuntime().Destroy(GetEntity());
}

}  // namespace game
