/*
 * Turns pointer drags and arrow keys into quarter turns of cubes. ControlledUpdate polls the
 * input: a press picks a cube and the drag start, and the release compares heights and passes the
 * cube to Swipe, where the arrow keys arrive too. The state between press and release lives in
 * selected, startDragPosition and pressAccepted.
 */
#include "runner/input_controller.h"

#include <cmath>
#include <stdexcept>

#include "audio/sound_manager.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/runtime.h"
#include "track/cube.h"
#include "track/cube_rotator.h"
#include "track/level_controller.h"

namespace game {

namespace {
// The press ray has no distance limit.
constexpr float UNLIMITED_DISTANCE = INFINITY;
}  // namespace

Cube* InputController::GetCube() const {
  if (!mainCamera) throw std::logic_error("InputController has no main camera");
  const engine::Ray ray = mainCamera->ScreenPointToRay(engine::Input::Get().PointerPosition());
  const auto hit = engine::Physics::Raycast(ray, UNLIMITED_DISTANCE, detectionLayer);
  if (!hit) return nullptr;
  return hit->collider->GetEntity().GetComponent<Cube>();
}

void InputController::Input_OnMouseDown() {
  const double now = GetRuntime().time.fixedUnscaledTime;
  if (now - lastClick < doubleClickTime) {
    // A quick second press picks no cube, so selected and startDragPosition stay as the earlier
    // press left them.
    OnDoubleClick.Raise();
  } else {
    selected = GetCube();
    if (selected) startDragPosition = engine::Input::Get().PointerPosition();
  }
  // Set on every press, so with a limit of 0.5 a plain press followed by two more, each 0.3
  // seconds apart, raises two double clicks.
  lastClick = static_cast<float>(GetRuntime().time.fixedUnscaledTime);
}

void InputController::Input_OnMouseUp() {
  Cube* cube = selected.Get();
  // The press may have hit no cube, or the cube may have gone or become inactive since.
  if (!cube || !cube->IsActive) return;
  // A press at height 300 released at 350 gives -50: far enough for a distance of 20, and a
  // clockwise NORTH swipe.
  const float dy = startDragPosition.y - engine::Input::Get().PointerPosition().y;
  // Horizontal movement is never looked at.
  if (std::abs(dy) < swipeDetectionDistance) return;
  // An upward drag turns clockwise.
  Swipe(*cube, dy > 0 ? SwipeDirection::SOUTH : SwipeDirection::NORTH, dy < 0);
}

void InputController::Input_OnArrowKey(bool up) {
  const LevelController* track = GetComponent<LevelController>();
  if (Cube* cube = track ? track->NextTurnableCube() : nullptr) {
    Swipe(*cube, up ? SwipeDirection::NORTH : SwipeDirection::SOUTH, up);
  }
}

void InputController::Swipe(Cube& cube, SwipeDirection direction, bool clockwise) {
  OnSwipe.Raise(direction);
  PlaySwipeSound();
  cube.GetCubeRotator()->Rotate(clockwise, 1, rotationTime);
}

void InputController::ApplyUpgrade(const PowerUpgrade& upgrade) {
  // Steps add up, so applying the same upgrades twice would count them twice.
  if (upgrade.index == 0) rotationTime += upgrade.value;
}

void InputController::OnFirstFrame() {
  mainCamera = engine::Camera::Main();
  if (auto* levelController = GetComponent<LevelController>()) {
    ApplyUpgrades(levelController->GetUpgrades());
  }
}

void InputController::ControlledUpdate() {
  const engine::Input& input = engine::Input::Get();
  if (input.KeyPressed(engine::Key::Up)) Input_OnArrowKey(true);
  if (input.KeyPressed(engine::Key::Down)) Input_OnArrowKey(false);
  // A frame without a press, hold or release does nothing, so the widget test is not asked.
  if (!input.PointerDown() && !input.PointerHeld() && !input.PointerUp()) return;
  // A drag released over a widget turns nothing, since the release is dropped here before it
  // reaches Input_OnMouseUp.
  if (input.PointerOverUI()) {
    if (input.PointerDown()) pressAccepted = false;
    return;
  }
  if (input.PointerDown()) {
    pressAccepted = true;
    Input_OnMouseDown();
  } else if (input.PointerHeld()) {
    Input_OnMouseHold();
  } else if (input.PointerUp()) {
    if (!pressAccepted) return;
    pressAccepted = false;
    Input_OnMouseUp();
  }
}

void InputController::PlaySwipeSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Swipe();
}

}  // namespace game
