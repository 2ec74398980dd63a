#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/task.h"
#include "progression/dice_roll_ui.h"

namespace game {

// The look of the die while it rolls: it hops and spins a quarter turn per face, each new face
// arriving turned and coming upright before the next one takes over, and it settles upright on
// the result. Only the look: the roll and its result stay the die's own.
class DiceTumble : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<DiceRollUI> die;                // taken from its own entity when not set
  engine::Ref<engine::RectTransform> shadow;  // optional: shrinks as the die rises
  // The frames of a quarter turn, as endings of a face's sprite name: those a face shows from
  // its arrival until it is upright, then those after upright until the next face arrives.
  std::vector<std::string> comingUp;
  std::vector<std::string> goingOver;
  float hopHeight = 60;        // canvas units, at the first hop
  float settleSeconds = 0.3f;  // game seconds from the last face to standing still

  // Where the die is in its tumble: raised, grown (nearer the eye) and turned by a frame ending
  // ("" is upright).
  struct Pose {
    float lift = 0;
    float scale = 1;
    std::string_view turn;
  };
  // facesShown of rolls so far, sinceFace game seconds since the last one (or since the start),
  // interval the game seconds between faces.
  Pose Rolling(int facesShown, float sinceFace, float interval, int rolls) const;
  Pose Settling(float sinceStop) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task CO_Tumble();
  void DiceRollUI_OnStartRoll();
  void Show(const Pose& pose);
  void Rest();

  engine::TaskHandle co_Tumble;
  engine::Ref<engine::RectTransform> rect;
  engine::Vec2 restPosition;
  engine::Vec3 restScale = engine::Vec3::One();
  engine::Vec3 shadowRestScale = engine::Vec3::One();
};

}  // namespace game
