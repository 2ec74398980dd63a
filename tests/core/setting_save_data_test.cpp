/*
 * Checks that settings are stored and that each save is announced. The fixture subscribes before
 * the test body runs and collects what it hears, so a test can compare the whole sequence of
 * announcements.
 */
#include "core/setting_save_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "save_layer_fixture.h"

namespace {

using game::SettingSaveData;
using game::SettingsData;

class SettingSaveDataTest : public SaveLayerTest {
 protected:
  SettingSaveDataTest() {
    SettingSaveData::OnSettingsUpdated.Subscribe(
        nullptr, [this](const SettingsData& data) { announced.push_back(data); });
  }
  std::vector<SettingsData> announced;
};

TEST_F(SettingSaveDataTest, AFreshDeviceGetsFullVolumesStoredAndAnnouncedOnce) {
  EXPECT_EQ(SettingSaveData::GetSettings(), (SettingsData{1, 1}));
  // The first read found nothing, so it saved the defaults and announced them. This one finds them
  // stored and stays silent, which leaves a single announcement.
  EXPECT_EQ(SettingSaveData::GetSettings(), (SettingsData{1, 1}));

  EXPECT_EQ(announced, (std::vector<SettingsData>{{1, 1}}));
  EXPECT_TRUE(store.KeyExists("settings", "settings"));
}

TEST_F(SettingSaveDataTest, EverySaveIsAnnouncedEvenWhenNothingChanged) {
  SettingSaveData::SetSettings({0.5f, 0.2f});
  SettingSaveData::SetSettings({0.5f, 0.2f});

  EXPECT_EQ(announced, (std::vector<SettingsData>{{0.5f, 0.2f}, {0.5f, 0.2f}}));
  EXPECT_EQ(SettingSaveData::GetSettings(), (SettingsData{0.5f, 0.2f}));
}

}  // namespace
