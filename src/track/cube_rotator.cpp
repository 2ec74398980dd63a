/*
 * Turns the cube by starting a linear tween and keeping its handle, which also tells whether a
 * turn is in progress.
 */
#include "track/cube_rotator.h"

#include "platform/tween.h"

namespace game {

void CubeRotator::Rotate(bool clockwise, int quarterRotations, float duration) {
  if (rotateTween.IsRunning()) return;
  // The sign carries the direction: three clockwise quarters give 270 degrees, one the other way
  // gives -90.
  const float degrees = static_cast<float>(clockwise ? quarterRotations : -quarterRotations) * 90.f;
  // The angle is added to the present rotation, so successive turns accumulate.
  rotateTween = platform::TweenService::Get().Rotate(GetTransform(), {degrees, 0, 0}, duration,
                                                     platform::RotateMode::Add,
                                                     {.ease = platform::Ease::Linear,
                                                      .relative = true,
                                                      .unscaledTime = true,
                                                      .onComplete = [this] { rotateTween.Reset(); },
                                                      .link = this});
}

}  // namespace game
