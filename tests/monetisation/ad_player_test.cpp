/*
 * Tests how AdPlayer waits for an ad of the simulated service, shows it and calls its asker back.
 * Time moves only when Frames steps the runtime. By default an ad is ready after two frames and
 * then shows until the test ends it with Finish or Skip, so each stage can be checked by itself.
 * Raise sends a service event without touching a showing ad, which stands for late or unrelated
 * events.
 */
#include "monetisation/ad_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/simulated_ads.h"

namespace game {
namespace {

using platform::AdFormat;
using platform::AdNetwork;
using platform::AdPlacement;
using platform::SimulatedAds;

// One asker of rewarded ads, counting how it was called back.
class Asker : public engine::Component {
 public:
  // Both counters move only through the callbacks that Ask hands to the player.
  int completed = 0;
  int failed = 0;
};

class AdPlayerTest : public ::testing::Test {
 protected:
  AdPlayerTest() {
    // Set before the first frame, in which the player initialises the service and turns on auto
    // loading.
    ads.readyAfter = SimulatedAds::Delay::Frames(2);
    ads.showLength = SimulatedAds::Delay::Never();
    Frames(1);  // the player's first frame
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.1f);
  }
  // Without a failure callback the player is handed null and has to cope with it when the ad is
  // skipped.
  void Ask(Asker& asker, bool withFailure = true) {
    player.PlayRewarded(
        &asker, [&asker] { ++asker.completed; },
        withFailure ? AdPlayer::Callback([&asker] { ++asker.failed; }) : nullptr);
  }
  Asker& NewAsker() { return runtime.CreateEntity("asker").AddComponent<Asker>(); }
  // Any text other than the two below raises nothing, so a misspelt event in a case would go
  // unnoticed.
  void Raise(const std::string& what) {
    const AdPlacement placement{AdFormat::Rewarded};
    if (what == "completed") ads.rewardedCompleted.Raise(AdNetwork::HouseRewarded, placement);
    if (what == "skipped") ads.rewardedSkipped.Raise(AdNetwork::HouseRewarded, placement);
  }

  // Declared before the player, because members are initialised in this order and the player is
  // created inside the runtime.
  engine::Runtime runtime;
  SimulatedAds& ads = SimulatedAds::Get();
  AdPlayer& player = runtime.CreateEntity("ads").AddComponent<AdPlayer>();
};

TEST_F(AdPlayerTest, FirstFrameInitialisesAndTurnsOnAutoLoading) {
  EXPECT_TRUE(ads.IsRuntimeInitialised());
  EXPECT_TRUE(ads.IsClientInitialised());
  EXPECT_EQ(ads.GetAutoLoading(), platform::AutoLoadingMode::DefaultAds);
}

struct EndingCase {
  const char* name;
  bool withFailure;
  std::vector<std::string> events;  // the first comes from the showing ad, the rest are raised
  int completed;
  int failed;
};

class RewardedEndingTest : public AdPlayerTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RewardedEndingTest, TheAskerIsCalledBackAtMostOnce) {
  const EndingCase& c = GetParam();
  Asker& asker = NewAsker();
  Ask(asker, c.withFailure);
  // Two frames for the ad to become ready and one more for the player to notice and show it.
  Frames(3);
  ASSERT_EQ(ads.ShowingFormat(), AdFormat::Rewarded);
  EXPECT_EQ(asker.completed + asker.failed, 0);
  for (size_t i = 0; i < c.events.size(); ++i) {
    if (i == 0) {
      // The first event has to come from the showing ad itself, so Finish or Skip ends it; later
      // ones arrive when no ad is showing.
      c.events[0] == "completed" ? ads.Finish() : ads.Skip();
    } else {
      Raise(c.events[i]);
    }
  }
  EXPECT_EQ(asker.completed, c.completed);
  EXPECT_EQ(asker.failed, c.failed);
}

// The first ending wins. In CompletedAfterSkip the skip calls the failure callback, giving 0 and
// 1, and the completion that follows finds nobody to call.
INSTANTIATE_TEST_SUITE_P(
    Orderings, RewardedEndingTest,
    ::testing::Values(EndingCase{"Completed", true, {"completed"}, 1, 0},
                      EndingCase{"Skipped", true, {"skipped"}, 0, 1},
                      EndingCase{"SkippedWithoutFailureCallback", false, {"skipped"}, 0, 0},
                      EndingCase{"ClosedAfterCompletion", true, {"completed", "skipped"}, 1, 0},
                      EndingCase{"CompletedAfterSkip", true, {"skipped", "completed"}, 0, 1},
                      EndingCase{
                          "LaterUnrelatedCompletion", true, {"completed", "completed"}, 1, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AdPlayerTest, TheServiceEndingTheAdByItselfCallsBackOnce) {
  ads.showLength = SimulatedAds::Delay::Frames(1);
  for (auto ending :
       {SimulatedAds::RewardedEnding::Completed, SimulatedAds::RewardedEnding::Skipped}) {
    ads.rewardedEnding = ending;
    // A new asker for each ending, as the counts of the first pass would otherwise carry over into
    // the second.
    Asker& asker = NewAsker();
    Ask(asker);
    // Enough for two frames of loading and one of showing, with some to spare for the player's own
    // checks.
    Frames(6);
    EXPECT_EQ(asker.completed, ending == SimulatedAds::RewardedEnding::Completed ? 1 : 0);
    EXPECT_EQ(asker.failed, ending == SimulatedAds::RewardedEnding::Skipped ? 1 : 0);
  }
}

TEST_F(AdPlayerTest, ASecondAskReplacesTheFirstAsker) {
  // Three frames to get ready, so the second ask after one frame arrives while the first is still
  // waiting.
  ads.readyAfter = SimulatedAds::Delay::Frames(3);
  Asker& first = NewAsker();
  Asker& second = NewAsker();
  Ask(first);
  Frames(1);
  Ask(second);
  Frames(4);
  EXPECT_EQ(ads.ShownCount(AdFormat::Rewarded), 1);  // the first task was stopped
  ads.Finish();
  // A late skip must reach neither asker: the first was replaced and the second has had its
  // answer.
  Raise("skipped");
  EXPECT_EQ(first.completed + first.failed, 0);
  EXPECT_EQ(second.completed, 1);
  EXPECT_EQ(second.failed, 0);
}

TEST_F(AdPlayerTest, AnAdThatNeverBecomesReadyCallsNothing) {
  ads.readyAfter = SimulatedAds::Delay::Never();
  Asker& asker = NewAsker();
  Ask(asker);
  Frames(100);
  EXPECT_EQ(ads.ShownCount(AdFormat::Rewarded), 0);
  // The waiting task ends with the player's entity, and so do the asker's callbacks.
  runtime.Destroy(player.GetEntity());
  Frames(1);
  Raise("completed");
  Raise("skipped");
  EXPECT_EQ(asker.completed + asker.failed, 0);
}

TEST_F(AdPlayerTest, AGoneAskerIsNotCalled) {
  Asker& asker = NewAsker();
  // Counted in a local variable and not in the asker, which is destroyed before the ad ends and
  // could no longer be read.
  int calls = 0;
  player.PlayRewarded(
      &asker, [&calls] { ++calls; }, [&calls] { ++calls; });
  Frames(3);
  runtime.Destroy(asker.GetEntity());
  Frames(1);
  ads.Finish();
  EXPECT_EQ(calls, 0);
}

TEST_F(AdPlayerTest, InterstitialIsLoadedWaitedForAndShown) {
  // With auto loading off, the ad can only become ready because PlayInterstitial asks for it.
  ads.SetAutoLoading(platform::AutoLoadingMode::Off);
  engine::LogCapture log;
  int completed = 0;
  ads.interstitialCompleted.Subscribe(nullptr,
                                      [&completed](AdNetwork, const AdPlacement&) { ++completed; });
  player.PlayInterstitial();
  EXPECT_TRUE(log.Contains("Loading interstitial", engine::LogLevel::Debug));
  EXPECT_FALSE(log.ContainsText("Showing interstitial"));
  Frames(2);
  EXPECT_EQ(ads.ShowingFormat(), AdFormat::Interstitial);
  EXPECT_TRUE(log.Contains("Showing interstitial", engine::LogLevel::Debug));
  // A skipped interstitial still raises the completed event, unlike a rewarded ad, for which a
  // skip is a failure.
  ads.Skip();
  EXPECT_EQ(completed, 1);
}

// A rewarded ad asked for while an interstitial still shows used to be refused by the service,
// leaving its asker (a lost run's continue) waiting for ever.
TEST_F(AdPlayerTest, ARewardedAdWaitsForTheShowingInterstitialToEnd) {
  player.PlayInterstitial();
  Frames(3);
  ASSERT_EQ(ads.ShowingFormat(), AdFormat::Interstitial);
  Asker& asker = NewAsker();
  Ask(asker);
  Frames(3);
  // Three frames would be enough for a rewarded ad on a free screen, so only the showing
  // interstitial holds it back.
  EXPECT_EQ(ads.ShownCount(AdFormat::Rewarded), 0);
  ads.Skip();
  Frames(3);
  ASSERT_EQ(ads.ShowingFormat(), AdFormat::Rewarded);
  ads.Finish();
  EXPECT_EQ(asker.completed, 1);
}

TEST_F(AdPlayerTest, LoadAdsRequestsOneOfEachOnceTheClientIsUp) {
  engine::LogCapture log;
  // The fixture's first frame has already initialised the client, so the requests go out at once,
  // with no frame stepped in between.
  player.LoadAds();
  EXPECT_EQ(log.Count("Loading ads"), 1);
  EXPECT_EQ(ads.LoadRequestCount(AdFormat::Rewarded), 1);
  EXPECT_EQ(ads.LoadRequestCount(AdFormat::Interstitial), 1);
}

}  // namespace
}  // namespace game
