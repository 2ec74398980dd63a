/*
 * Tests AdShower, which shows an interstitial at once if one is ready and otherwise starts a
 * single task that waits for it. Steps are 0.01 s and an ad needs 0.05 s to load, so a test picks
 * the side of readiness by its number of frames. Finishing an ad should also bring up a
 * notification of thanks.
 */
#include "monetisation/ad_shower.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/simulated_ads.h"
#include "ui/notification_handler.h"

namespace game {
namespace {

using platform::AdFormat;
using platform::SimulatedAds;

class AdShowerTest : public ::testing::Test {
 protected:
  AdShowerTest() {
    ads.readyAfter = SimulatedAds::Delay::Seconds(0.05);
    ads.showLength = SimulatedAds::Delay::Never();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.01f);
  }

  engine::Runtime runtime;
  SimulatedAds& ads = SimulatedAds::Get();
  AdShower& shower = runtime.CreateEntity("shower").AddComponent<AdShower>();
  engine::EntityTemplate toast{
      "toast", [](engine::Entity& root) { root.AddComponent<platform::NotificationWidget>(); }};
};

TEST_F(AdShowerTest, AReadyAdIsShownAtOnce) {
  ads.LoadInterstitial();
  // Ten steps make 0.1 s, well past the loading time.
  Frames(10);
  engine::LogCapture log;
  shower.ShowAd();
  EXPECT_EQ(ads.ShowingFormat(), AdFormat::Interstitial);
  // The capture began after loading, so an empty log shows that the warning path was not taken.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdShowerTest, WithoutAReadyAdOneWaitShowsItWhenReady) {
  // The watched ad is thanked for.
  runtime.CreateEntity("notifications").AddComponent<NotificationHandler>().infoNotificationPrefab =
      &toast;
  engine::LogCapture log;
  ads.LoadInterstitial();
  shower.ShowAd();
  shower.ShowAd();
  EXPECT_EQ(log.Count("Advertisment not ready"), 2);
  EXPECT_TRUE(log.Contains("Advertisment not ready", engine::LogLevel::Warning));
  // Both asks warn, but the second must join the wait already running; two tasks could show two
  // ads.
  EXPECT_EQ(shower.RunningTaskCount(), 1);
  // 0.04 s have passed, so the ad is not ready yet.
  Frames(4);
  EXPECT_EQ(ads.ShowingFormat(), std::nullopt);
  Frames(3);  // ready after 0.05 s, seen at the next 0.02 s check
  EXPECT_EQ(ads.ShowingFormat(), AdFormat::Interstitial);
  EXPECT_EQ(ads.ShownCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(shower.RunningTaskCount(), 0);
  // A later ask starts a new wait, as the first one has ended.
  ads.Finish();
  shower.ShowAd();
  EXPECT_EQ(shower.RunningTaskCount(), 1);
}

TEST_F(AdShowerTest, AWatchedInterstitialShowsTheThanksNotification) {
  auto& handler = runtime.CreateEntity("notifications").AddComponent<NotificationHandler>();
  handler.infoNotificationPrefab = &toast;
  ads.LoadInterstitial();
  Frames(6);
  shower.ShowAd();
  ads.Finish();
  ASSERT_NE(handler.Notification(), nullptr);
  EXPECT_EQ(handler.Notification()->Title(), "AD");
  EXPECT_EQ(handler.Notification()->Message(), "Nice AD you watched :)");
}

}  // namespace
}  // namespace game
