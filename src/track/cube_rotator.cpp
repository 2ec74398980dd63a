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

void CubeRotator::OnFrame() {
  const engine::Input& input = engine::Input::Get();
  if (input.KeyPressed(engine::Key::Up)) Rotate(true, 1, rotationTime);
  if (input.KeyPressed(engine::Key::Down)) Rotate(false, 1, rotationTime);
}

}  // namespace game
