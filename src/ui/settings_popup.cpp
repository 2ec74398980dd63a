/*
 * Puts the stored volumes on two sliders, then saves both whenever either one moves. It listens
 * from enable to disable, while the stored values are read once, on creation. A missing slider is
 * skipped when listeners are added or removed, but throws when its value is read or set.
 */
#include "ui/settings_popup.h"

#include <string>

#include "core/setting_save_data.h"
#include "engine/errors.h"
#include "ui/notification_handler.h"

namespace game {

void SettingsPopup::OnCreate() {
  CustomPopup::OnCreate();
  const SettingsData settings = SettingSaveData::GetSettings();
  // Without notifying: showing what is stored is not a change to store.
  Required(musicSlider, "music").SetValueWithoutNotify(settings.musicVolume * SLIDER_STEPS);
  // A stored volume of 0.5 puts the slider at 5, and Save divides by the same 10 to get 0.5 back.
  Required(sfxSlider, "effects").SetValueWithoutNotify(settings.sfxVolume * SLIDER_STEPS);
}

void SettingsPopup::OnEnable() {
  CustomPopup::OnEnable();
  for (engine::Slider* slider : {musicSlider.Get(), sfxSlider.Get()}) {
    if (slider) slider->onValueChanged.AddListener(this, &SettingsPopup::Slider_OnValueChanged);
  }
}

void SettingsPopup::OnDisable() {
  CustomPopup::OnDisable();
  for (engine::Slider* slider : {musicSlider.Get(), sfxSlider.Get()}) {
    if (slider) slider->onValueChanged.RemoveAllListeners();
  }
}

void SettingsPopup::Slider_OnValueChanged(float) {
  Save();
}

void SettingsPopup::Save() {
  SettingsData settings;
  settings.musicVolume = Required(musicSlider, "music").Value() / SLIDER_STEPS;
  settings.sfxVolume = Required(sfxSlider, "effects").Value() / SLIDER_STEPS;
  SettingSaveData::SetSettings(settings);
  // A drag can call this many times: every move is stored, but notices asked for while the first
  // is up are dropped.
  if (NotificationHandler* notifications = NotificationHandler::Instance()) {
    notifications->ShowSuccess(SAVED_TEXT);
  }
}

engine::Slider& SettingsPopup::Required(const engine::Ref<engine::Slider>& slider,
                                        const char* which) const {
  if (engine::Slider* found = slider.Get()) return *found;
  throw engine::InvalidOperationError(std::string("The settings popup has no ") + which +
                                      " slider");
}

}  // namespace game
