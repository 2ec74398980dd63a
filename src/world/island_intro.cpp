#include "world/island_intro.h"

#include "engine/entity.h"
#include "engine/runtime.h"
#include "platform/ads.h"
#include "platform/camera_confiner.h"
#include "world/animation_camera.h"

namespace game {

void IslandIntro::FrameCharacter(AnimationCamera& camera) {
  engine::Entity* pose = camera.playingTransform.Get();
  const engine::Entity* walker = character.Get();
  if (!pose || !walker) return;
  engine::Vec3 place = walker->GetTransform().Position() + framing;
  // Where the limits will hold it once it arrives, so switching them on moves nothing.
  if (const platform::CameraConfiner* limits = camera.confiner.Get()) {
    place = limits->Confine(place);
  }
  pose->GetTransform().SetPosition(place);
}

void IslandIntro::OnFrame() {
  AnimationCamera* camera = rig.Get();
  if (done_ || !camera) return;
  if (!placed_) {
    camera->TriggerStartPosition();
    placed_ = true;
    return;
  }
  held_ += GetRuntime().time.unscaledDeltaTime;
  if (held_ < holdSeconds || platform::Ads::Get().IsShowing()) return;
  FrameCharacter(*camera);
  camera->TransitionToPlayingPosition();
  done_ = true;
  SetEnabled(false);  // nothing left to do each frame
}

}  // namespace game
