#pragma once

#include <string_view>

#include "engine/object.h"
#include "engine/slider.h"
#include "ui/custom_popup.h"

namespace game {

// The settings popup: music and effect volumes on sliders of 0 to 10, read from the settings
// record when it is created and stored on every move of either slider.
class SettingsPopup : public CustomPopup {
 public:
  static constexpr std::string_view SAVED_TEXT = "Settings|Settings updated!";
  static constexpr float SLIDER_STEPS = 10;

  // Designer-set, each ranging over 0 to 10.
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxSlider;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Stores both sliders as volumes of 0 to 1 and says so, unless a notification is on screen.
  void Save();

 private:
  void Slider_OnValueChanged(float value);
  engine::Slider& Required(const engine::Ref<engine::Slider>& slider, const char* which) const;
};

}  // namespace game
