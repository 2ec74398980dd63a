#include "platform/camera_brain.h"

#include <algorithm>
#include <vector>

#include "engine/camera.h"
#include "engine/runtime.h"
#include "engine/runtime_module.h"
#include "platform/virtual_camera.h"

namespace platform {
namespace {

// Frame times summed in floats fall a hair short of the blend time (sixty 1/60 s frames make
// 0.99999... s); without the slack a blend would last a frame longer than asked.
constexpr float kBlendSlack = 1e-4f;

// Steps the enabled brains once the late ticks are over.
class BrainStage : public engine::RuntimeModule {
 public:
  explicit BrainStage(engine::Runtime&) {}
  void OnFrameStage(engine::FrameStage stage) override {
    if (stage != engine::FrameStage::Draw) return;
    std::erase_if(brains, [](const engine::Ref<CameraBrain>& brain) { return !brain; });
    for (const engine::Ref<CameraBrain>& brain : brains) brain->TakePose();
  }
  std::vector<engine::Ref<CameraBrain>> brains;
};

}  // namespace

void CameraBrain::OnEnable() {
  GetRuntime().Module<BrainStage>().brains.emplace_back(this);
}

void CameraBrain::OnDisable() {
  std::erase_if(GetRuntime().Module<BrainStage>().brains,
                [this](const engine::Ref<CameraBrain>& brain) { return brain.Get() == this; });
}

void CameraBrain::TakePose() {
  VirtualCamera* best = VirtualCamera::Best();
  if (!best) {
    // Forgetting the camera makes its return blend in again instead of jumping.
    active_.Reset();
    blending_ = false;
    return;
  }
  engine::Transform& transform = GetTransform();
  engine::Camera* lens = GetComponent<engine::Camera>();
  if (active_ != best) {
    active_ = best;
    const engine::Pose pose = transform.WorldPose();
    fromPosition_ = pose.position;
    fromRotation_ = pose.rotation;
    fromFieldOfView_ = lens ? lens->fieldOfView : best->fieldOfView;
    blendElapsed_ = 0;
    blending_ = blendTime > 0;
  } else if (blending_) {
    blendElapsed_ += GetRuntime().time.unscaledDeltaTime;
  }

  const engine::Pose target = best->GetTransform().WorldPose();
  float fieldOfView = best->fieldOfView;
  if (blending_) {
    const float t = std::min(blendElapsed_ / blendTime, 1.f);
    if (t >= 1 - kBlendSlack) {
      blending_ = false;
    } else {
      const float eased = Easing::Evaluate(blendEase, t);
      transform.SetPosition(engine::Vec3::Lerp(fromPosition_, target.position, eased));
      transform.SetRotation(engine::Quat::Slerp(fromRotation_, target.rotation, eased));
      if (lens) lens->fieldOfView = fromFieldOfView_ + (fieldOfView - fromFieldOfView_) * eased;
      return;
    }
  }
  transform.SetPosition(target.position);
  transform.SetRotation(target.rotation);
  if (lens) lens->fieldOfView = fieldOfView;
}

}  // namespace platform
