#pragma once

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {
class Entity;
}

namespace game {

class AnimationCamera;

// The island's arrival: the camera is put at its start pose at once and, once the player can see
// the island (no advert in front of it), glides to the playing pose, moved to frame the character
// where the last visit left it as the content frames the start cell. Then it is done.
class IslandIntro : public engine::Component {
 public:
  engine::Ref<AnimationCamera> rig;
  float holdSeconds = 0.6f;  // real time at the start pose before the glide may begin
  engine::Ref<engine::Entity> character;
  engine::Vec3 framing;  // from the character to the playing camera

  bool IsDone() const { return done_; }

  void OnFrame() override;

 private:
  void FrameCharacter(AnimationCamera& camera);

  float held_ = 0;
  bool placed_ = false;
  bool done_ = false;
};

}  // namespace game
