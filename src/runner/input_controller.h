#pragma once

#include <cstdint>

#include "core/pausable.h"
#include "engine/camera.h"
#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "progression/i_upgradable.h"
#include "runner/swipe_direction.h"

namespace game {

class Cube;

// Turns the pressed cube of the track a quarter turn on a vertical drag, or the next cube the
// runner meets on an arrow key, announces each accepted swipe and reports quick second presses.
// Sits on the track driver's entity.
class InputController : public Pausable, public IUpgradable {
 public:
  static inline engine::StaticEvent<SwipeDirection> OnSwipe;
  static inline engine::StaticEvent<> OnDoubleClick;

  // Designer-set.
  float swipeDetectionDistance = 20;  // screen pixels
  float doubleClickTime = 0.5f;       // seconds
  uint32_t detectionLayer = 0;        // layer mask the press ray can hit
  float rotationTime = 0.5f;          // seconds a turn takes

  engine::Ref<engine::Camera> mainCamera;  // taken on the first frame
  engine::Ref<Cube> selected;
  engine::Vec2 startDragPosition;
  float lastClick = 0;

  // The cube under the pointer, or none.
  Cube* GetCube() const;
  void Input_OnMouseDown();
  void Input_OnMouseHold() {}
  void Input_OnMouseUp();
  // An arrow key is a swipe of the cube a press would turn next: up turns it as an upward drag.
  void Input_OnArrowKey(bool up);

  // Steps of index 0 add to rotationTime.
  void ApplyUpgrade(const PowerUpgrade& upgrade) override;

  void OnFirstFrame() override;

 protected:
  void ControlledUpdate() override;

 private:
  // The sound manager's swipe sound, when there is a sound manager.
  void PlaySwipeSound();
  // Announces the swipe and turns the cube a quarter turn.
  void Swipe(Cube& cube, SwipeDirection direction, bool clockwise);

  // Whether the current gesture began with a press this controller handled. A press over a
  // widget ends the gesture, so its release cannot turn the cube of an earlier press.
  bool pressAccepted = false;
};

}  // namespace game
