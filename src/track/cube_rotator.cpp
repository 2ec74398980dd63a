#include "track/cube_rotator.h"

#include "engine/input.h"
#include "platform/tween.h"

namespace game {

void CubeRotator::Rotate(bool clockwise, int quarterRotations, float duration) {
  if (rotateTween.IsRunning()) return;
  const float degrees = static_cast<float>(clockwise ? quarterRotations : -quarterRotations) * 90.f;
  rotateTween = platform::TweenService::Get().Rotate(GetTransform(), {degrees, 0, 0}, duration,
                                                     platform::RotateMode::Add,
                                                     {.ease = platform::Ease::Linear,
                                                      .relative = true,
                                                      .unscaledTime = true,
                                                      .onComplete = [this] { rotateTween.Reset(); },
                                                      .link = this});
}

// Every enabled rotator hears the debug keys, pooled cubes too. Hearing them as an event instead
// of asking each frame keeps the cubes waiting in the pool from costing anything per frame.
void CubeRotator::OnEnable() {
  engine::Input::OnKeyPressed.Subscribe(this, &CubeRotator::Input_OnKeyPressed);
}

void CubeRotator::OnDisable() {
  engine::Input::OnKeyPressed.Unsubscribe(this, &CubeRotator::Input_OnKeyPressed);
}

void CubeRotator::Input_OnKeyPressed(engine::Key key) {
  if (key == engine::Key::Up) Rotate(true, 1, rotationTime);
  if (key == engine::Key::Down) Rotate(false, 1, rotationTime);
}

}  // namespace game
