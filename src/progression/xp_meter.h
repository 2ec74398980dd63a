#pragma once

#include <string>

#include "engine/object.h"
#include "engine/slider.h"
#include "engine/text.h"

namespace game {

// Shows the player level, the progress through it on a 0-to-1 slider and, optionally, the XP
// gained in the level against the level's span.
class XPMeter : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> text;  // optional; its designed text is the format, {0} of {1}
  engine::Ref<engine::Slider> image;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateUI();

 private:
  void XPManager_OnXPUpdated(float xp, float missing);
  void XPManager_OnLevelup(int level, float xp, float levelXP, float nextLevelXP);

  // The progress label's designed text, kept so every refresh formats it again rather than
  // formatting the already formatted figures, which hold no placeholders any more.
  std::string format;
};

}  // namespace game
