#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/task.h"
#include "progression/loot_chance.h"

namespace game {

class BoxOpenerButton;

// How a box slot comes on screen: it pops in when its popup opens, a beat after the slot before
// it, and once uncovered its reward grows out from under the cover with its amount. Only the
// look: uncovering and granting stay the slot's own.
class BoxSlotReveal : public engine::Component {
 public:
  // Designer-set.
  int order = 0;               // the slot's place in its row; later slots pop in later
  float firstDelay = 0.08f;    // real seconds from the popup opening to the first pop-in
  float popInDelay = 0.12f;    // real seconds between one slot's pop-in and the next
  float popInSeconds = 0.25f;  // real seconds of each scale-in
  float revealSeconds = 0.3f;

  // The size of something scaling in, since seconds after it began over seconds: nothing
  // before, overshooting a little, then exactly its own.
  static float ScaleIn(float since, float seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task CO_PopIn();
  engine::Task CO_Reveal();
  void BoxOpenerButton_OnBoxOpened(BoxOpenerButton& opened, const LootChance& entry);
  void SetIconScale(float scale);

  engine::Ref<BoxOpenerButton> slot;
  std::string amountFormat;  // the amount label's designed text, {0} the amount
  engine::Vec3 restScale = engine::Vec3::One();
  engine::Vec3 iconRestScale = engine::Vec3::One();
  engine::TaskHandle co_PopIn, co_Reveal;
};

}  // namespace game
