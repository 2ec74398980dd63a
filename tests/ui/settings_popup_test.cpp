/*
 * Checks that the settings popup shows stored volumes on its sliders at ten times their value and
 * saves both whenever one is moved. A device bundles a runtime with a save store, a toast and a
 * record of announced settings. The popup is created only on request, so a test can store settings
 * first and clear the record of that. The restart test runs two devices one after the other on the
 * same folder.
 */
#include "ui/settings_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "case_name.h"
#include "core/save_data.h"
#include "core/setting_save_data.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "platform/memory_save_store.h"
#include "platform/notification_widget.h"
#include "platform/sqlite_save_store.h"
#include "platform/temp_folder.h"
#include "ui/notification_handler.h"

namespace game {
namespace {

// The popup as the content builds it: two sliders of 0 to 10 in whole steps.
engine::EntityTemplate SettingsTemplate() {
  return {"Settings", [](engine::Entity& root) {
            auto& popup = root.AddComponent<SettingsPopup>();
            for (const char* name : {"Music", "Effects"}) {
              auto& slider = root.CreateChild(name).AddComponent<engine::Slider>();
              slider.minValue = 0;
              slider.maxValue = 10;
              slider.wholeNumbers = true;
              (name[0] == 'M' ? popup.musicSlider : popup.sfxSlider) = &slider;
            }
          }};
}

// A device: a fresh runtime on a store, the notifications, and the popup once asked for.
struct Device {
  explicit Device(platform::SaveStore& store) {
    // The store is chosen before anything here reads or saves settings. It belongs to the caller.
    SaveData::UseStore(store);
    auto& handler = runtime.CreateEntity("Notifications").AddComponent<NotificationHandler>();
    // Only the success template is set, as the popup's message is of that kind.
    handler.successNotificationPrefab = &toast;
    SettingSaveData::OnSettingsUpdated.Subscribe(
        nullptr, [this](const SettingsData& data) { announced.push_back(data); });
  }
  // Each call creates another popup, which takes its slider positions from the settings stored by
  // then.
  SettingsPopup& Open() {
    return *runtime.Instantiate(popupTemplate).GetComponent<SettingsPopup>();
  }
  platform::NotificationWidget* Shown() const {
    return NotificationHandler::Instance()->Notification();
  }

  // Both templates stand above the runtime, so they outlive the entities and the handler that use
  // them.
  engine::EntityTemplate toast{
      "toast", [](engine::Entity& root) { root.AddComponent<platform::NotificationWidget>(); }};
  engine::EntityTemplate popupTemplate = SettingsTemplate();
  engine::Runtime runtime;
  std::vector<SettingsData> announced;
};

class SettingsPopupTest : public ::testing::Test {
 protected:
  // Has to come before the device, whose constructor takes it, and is destroyed after it.
  platform::MemorySaveStore store;
  Device device{store};
};

// The settings hold volumes from 0 to 1, while music and effects are the slider positions expected
// for them. When stored is false the settings are ignored and the store stays empty.
struct StoredCase {
  const char* name;
  bool stored;
  SettingsData settings;
  float music, effects;
};

class SettingsShownTest : public SettingsPopupTest,
                          public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsShownTest, TheSlidersShowTheStoredVolumesTimesTenAndNothingIsSaved) {
  const StoredCase& c = GetParam();
  if (c.stored) SettingSaveData::SetSettings(c.settings);
  // Storing the case's settings was itself announced. Clearing leaves only what opening the popup
  // causes.
  device.announced.clear();
  SettingsPopup& popup = device.Open();
  EXPECT_FLOAT_EQ(popup.musicSlider->Value(), c.music);
  EXPECT_FLOAT_EQ(popup.sfxSlider->Value(), c.effects);
  // Placing the sliders must not pass for a move by the player, which would save and bring up a
  // toast.
  device.runtime.Step(0.1f);
  EXPECT_EQ(device.Shown(), nullptr);
  // A fresh device stores its defaults once, as reading the settings always does; nothing more.
  EXPECT_EQ(device.announced.size(), c.stored ? 0u : 1u);
  EXPECT_EQ(SettingSaveData::GetSettings(), c.stored ? c.settings : SettingsData{});
}

// 0.5 shows as 5 and 0.3 as 3. With nothing stored both sliders stand at 10, so the default
// volumes are 1.
INSTANTIATE_TEST_SUITE_P(
    Volumes, SettingsShownTest,
    ::testing::Values(
        StoredCase{"HalfMusicFullEffects", true, {.sfxVolume = 1, .musicVolume = 0.5f}, 5, 10},
        StoredCase{"NothingStored", false, {}, 10, 10},
        StoredCase{"SilentEffectsLowMusic", true, {.sfxVolume = 0, .musicVolume = 0.3f}, 3, 0}),
    CaseName{});

TEST_F(SettingsPopupTest, EveryMoveStoresBothVolumesAndTheNotificationShowsOnce) {
  SettingSaveData::SetSettings({.sfxVolume = 1, .musicVolume = 0.5f});
  SettingsPopup& popup = device.Open();
  device.announced.clear();

  popup.musicSlider->SetValue(7);
  // 7 / 10 = 0.7 for the music. The effects volume is saved along with it, unchanged at 1.
  const SettingsData moved{.sfxVolume = 1, .musicVolume = 0.7f};
  EXPECT_EQ(SettingSaveData::GetSettings(), moved);
  ASSERT_EQ(device.announced, std::vector<SettingsData>{moved});
  ASSERT_NE(device.Shown(), nullptr);
  EXPECT_EQ(device.Shown()->Title(), "Settings");
  EXPECT_EQ(device.Shown()->Message(), "Settings updated!");
  platform::NotificationWidget* first = device.Shown();

  // No frame is stepped between the moves, so the first toast cannot have run out. Comparing
  // pointers then shows that it was not replaced.
  popup.sfxSlider->SetValue(2);
  popup.musicSlider->SetValue(8);
  EXPECT_EQ(SettingSaveData::GetSettings(), (SettingsData{.sfxVolume = 0.2f, .musicVolume = 0.8f}));
  EXPECT_EQ(device.announced.size(), 3u) << "each move saves";
  EXPECT_EQ(device.Shown(), first) << "no second notification while one is on screen";
}

TEST_F(SettingsPopupTest, DisabledItStopsSavingButKeepsTheDesignersListeners) {
  SettingsPopup& popup = device.Open();
  int designerCalls = 0;
  popup.musicSlider->onValueChanged.AddContentListener(nullptr, [&](float) { ++designerCalls; });
  device.announced.clear();

  // Deactivating takes away the popup's own listener alone. The slider still moves and calls the
  // designer's listener, but nothing is saved.
  popup.GetEntity().SetActive(false);
  popup.musicSlider->SetValue(4);
  EXPECT_TRUE(device.announced.empty());
  EXPECT_EQ(designerCalls, 1);

  popup.GetEntity().SetActive(true);
  popup.musicSlider->SetValue(6);
  // A single entry shows that the popup's listener was added back once, not twice, and that the
  // move to 4 was never saved.
  EXPECT_EQ(device.announced, (std::vector<SettingsData>{{.sfxVolume = 1, .musicVolume = 0.6f}}))
      << "listening again, once, with the slider as it stands";
}

TEST(SettingsRestartTest, MovedVolumesAreShownAgainAfterARestartOfTheProcess) {
  TempFolder folder;
  {
    // The inner scope destroys the first device and then its store, so the second store opens the
    // folder after the first has let go of it. The folder itself is declared outside and outlives
    // both.
    platform::SqliteSaveStore store(folder.Path());
    Device first(store);
    SettingsPopup& popup = first.Open();
    popup.musicSlider->SetValue(3);
    popup.sfxSlider->SetValue(8);
  }
  platform::SqliteSaveStore store(folder.Path());
  Device second(store);
  SettingsPopup& popup = second.Open();
  EXPECT_FLOAT_EQ(popup.musicSlider->Value(), 3);
  EXPECT_FLOAT_EQ(popup.sfxSlider->Value(), 8);
  EXPECT_TRUE(second.announced.empty()) << "read, not stored afresh";
}

}  // namespace
}  // namespace game
