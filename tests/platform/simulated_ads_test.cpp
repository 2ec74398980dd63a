/*
 * Drives the simulated ad service through loading, showing and ending ads, with time moving when a
 * test steps the runtime. The fixture subscribes to the three ending events and turns each into a
 * line of text, so a test can compare the exact order and number of endings. Tests set the delays
 * first, then load, step until the ad is ready, show it, and step again or end it by hand. The
 * parameterised suite checks each kind of delay frame by frame.
 */
#include "platform/simulated_ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace platform {
namespace {

class SimulatedAdsTest : public ::testing::Test {
 protected:
  // The handlers capture this and append to events, so the fixture has to outlive any event the
  // service raises.
  SimulatedAdsTest() {
    auto record = [this](const char* what) {
      return [this, what](AdNetwork, const AdPlacement&) { events.push_back(what); };
    };
    ads.interstitialCompleted.Subscribe(nullptr, record("interstitial completed"));
    ads.rewardedCompleted.Subscribe(nullptr, record("rewarded completed"));
    ads.rewardedSkipped.Subscribe(nullptr, record("rewarded skipped"));
  }
  // A quarter second is exact in binary, so four steps add up to exactly one second and the frame
  // counts carry no rounding error.
  void Frames(int count, float seconds = 0.25f) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }
  // Loads an ad of the kind and steps until it is ready.
  void MakeReady(AdFormat format) {
    if (format == AdFormat::Rewarded) {
      ads.LoadRewarded();
    } else {
      ads.LoadInterstitial();
    }
    // One step is enough only when readyAfter is at most one frame, so callers set
    // Delay::Frames(1) beforehand.
    Frames(1);
  }

  engine::Runtime runtime;
  SimulatedAds& ads = SimulatedAds::Get();
  std::vector<std::string> events;
};

TEST_F(SimulatedAdsTest, IsTheServiceTheGameReaches) {
  EXPECT_EQ(&Ads::Get(), &ads);
}

struct ReadyCase {
  const char* name;
  SimulatedAds::Delay delay;
  int framesUntilReady;  // of a quarter second each; -1: never within the test
};

class ReadyDelayTest : public SimulatedAdsTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyDelayTest, ALoadIsReadyOnceItsDelayHasPassed) {
  ads.readyAfter = GetParam().delay;
  ads.LoadRewarded();
  EXPECT_FALSE(ads.IsRewardedReady());
  for (int frame = 1; frame <= 12; ++frame) {
    Frames(1);
    const int expected = GetParam().framesUntilReady;
    // With an expected frame of 4 this demands false at frames 1 to 3 and true from 4 to 12; with
    // -1 the first condition keeps it false throughout.
    EXPECT_EQ(ads.IsRewardedReady(), expected >= 0 && frame >= expected) << "frame " << frame;
  }
  EXPECT_FALSE(ads.IsInterstitialReady());
}

INSTANTIATE_TEST_SUITE_P(
    Delays, ReadyDelayTest,
    ::testing::Values(ReadyCase{"OneSecond", SimulatedAds::Delay::Seconds(1), 4},
                      ReadyCase{"ThreeFrames", SimulatedAds::Delay::Frames(3), 3},
                      ReadyCase{"NextFrame", SimulatedAds::Delay::Frames(0), 1},
                      ReadyCase{"Never", SimulatedAds::Delay::Never(), -1}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SimulatedAdsTest, AShownAdEndsAfterItsLengthAsConfigured) {
  ads.readyAfter = SimulatedAds::Delay::Frames(1);
  ads.showLength = SimulatedAds::Delay::Seconds(1);
  MakeReady(AdFormat::Rewarded);
  ads.ShowRewarded();
  EXPECT_FALSE(ads.IsRewardedReady());  // the shown ad is used up
  ASSERT_EQ(ads.ShowingFormat(), AdFormat::Rewarded);
  Frames(2);
  // Two quarter-second steps leave 0.5 of the one second configured.
  EXPECT_DOUBLE_EQ(ads.SecondsLeft(), 0.5);
  Frames(2);
  EXPECT_EQ(ads.ShowingFormat(), std::nullopt);
  EXPECT_EQ(events, std::vector<std::string>{"rewarded completed"});

  ads.rewardedEnding = SimulatedAds::RewardedEnding::Skipped;
  MakeReady(AdFormat::Rewarded);
  ads.ShowRewarded();
  Frames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded completed", "rewarded skipped"}));
}

TEST_F(SimulatedAdsTest, TheCardEndsTheAdWithSkipOrFinish) {
  ads.readyAfter = SimulatedAds::Delay::Frames(1);
  ads.showLength = SimulatedAds::Delay::Never();
  MakeReady(AdFormat::Rewarded);
  ads.ShowRewarded();
  // Forty steps are ten seconds, and an endless ad must still be up after them.
  Frames(40);
  EXPECT_TRUE(std::isinf(ads.SecondsLeft()));
  ads.Skip();
  MakeReady(AdFormat::Rewarded);
  ads.ShowRewarded();
  ads.Finish();
  // Closing an interstitial is its ordinary end, which continues a run waiting for it.
  MakeReady(AdFormat::Interstitial);
  ads.ShowInterstitial();
  ads.Skip();
  ads.Skip();  // nothing is showing any more
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded skipped", "rewarded completed",
                                              "interstitial completed"}));
}

TEST_F(SimulatedAdsTest, ShowDoesNothingWithoutAReadyAdOrOverAnotherAd) {
  ads.readyAfter = SimulatedAds::Delay::Frames(1);
  ads.ShowRewarded();
  EXPECT_EQ(ads.ShowingFormat(), std::nullopt);
  MakeReady(AdFormat::Rewarded);
  MakeReady(AdFormat::Interstitial);
  ads.ShowRewarded();
  // The refused show must not use up the loaded interstitial or count it as shown.
  ads.ShowInterstitial();
  EXPECT_EQ(ads.ShowingFormat(), AdFormat::Rewarded);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_EQ(ads.ShownCount(AdFormat::Interstitial), 0);
}

TEST_F(SimulatedAdsTest, AutoLoadingKeepsOneAdOfEachKindLoaded) {
  ads.readyAfter = SimulatedAds::Delay::Frames(2);
  ads.SetAutoLoading(AutoLoadingMode::DefaultAds);
  Frames(2);
  EXPECT_TRUE(ads.IsRewardedReady());
  EXPECT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.IsInterstitialReady());
  Frames(2);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_EQ(ads.LoadRequestCount(AdFormat::Interstitial), 0);  // nobody had to ask

  ads.SetAutoLoading(AutoLoadingMode::Off);
  // A show over another ad does nothing, so whatever is still up is ended first. The interstitial
  // loaded before the switch to Off can still be shown.
  ads.Finish();
  ads.ShowInterstitial();
  ASSERT_EQ(ads.ShowingFormat(), AdFormat::Interstitial);
  // Four frames are twice the loading delay, so a replacement requested in spite of Off would be
  // ready by now.
  Frames(4);
  EXPECT_FALSE(ads.IsInterstitialReady());
}

TEST_F(SimulatedAdsTest, InitialisingIsIdempotent) {
  EXPECT_FALSE(ads.IsClientInitialised());
  ads.InitialiseRuntime();
  ads.InitialiseRuntime();
  ads.InitialiseClient();
  EXPECT_TRUE(ads.IsRuntimeInitialised());
  EXPECT_TRUE(ads.IsClientInitialised());
}

}  // namespace
}  // namespace platform
