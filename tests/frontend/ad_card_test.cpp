/*
 * Runs the full-screen card shown during a simulated ad and checks what the player sees and what
 * the ad reports. The fixture sets the ad's timing, records its completion and skip events in
 * `events`, and shows an ad by loading, stepping, showing and stepping again. The card is watched
 * through its text, its skip control and its visibility, and skip is pressed through injected
 * pointer input rather than a direct call. SimulatedAds, Screen and Input are shared single
 * objects, while the runtime and its card are made anew for each test.
 */
#include "frontend/ad_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/user_interface.h"
#include "platform/simulated_ads.h"

namespace frontend {
namespace {

using platform::AdFormat;

class AdCardTest : public ::testing::Test {
 protected:
  AdCardTest() {
    engine::Screen::Get().width = 1280;
    engine::Screen::Get().height = 720;
    // One frame to load, so the single step Show takes between loading and showing is enough.
    ads.readyAfter = platform::SimulatedAds::Delay::Frames(1);
    ads.showLength = platform::SimulatedAds::Delay::Seconds(5);
    // Builds a listener that notes its event by name, so the tests can compare the whole sequence
    // and catch an extra or missing event.
    auto record = [this](const char* what) {
      return [this, what](platform::AdNetwork, const platform::AdPlacement&) {
        events.push_back(what);
      };
    };
    ads.interstitialCompleted.Subscribe(nullptr, record("interstitial completed"));
    ads.rewardedCompleted.Subscribe(nullptr, record("rewarded completed"));
    ads.rewardedSkipped.Subscribe(nullptr, record("rewarded skipped"));
  }

  void Show(AdFormat format) {
    if (format == AdFormat::Rewarded) {
      ads.LoadRewarded();
    } else {
      ads.LoadInterstitial();
    }
    Step();
    if (format == AdFormat::Rewarded) {
      ads.ShowRewarded();
    } else {
      ads.ShowInterstitial();
    }
    // The card gets a frame to notice the ad and appear.
    Step();
  }
  void Step(float seconds = 1 / 60.f) { runtime.Step(seconds); }
  void Tap(engine::Vec2 at) {
    engine::Input::Get().InjectPointerDown(at);
    Step();
    engine::Input::Get().InjectPointerUp(at);
    Step();
  }
  // False too while there is no card entity to ask.
  bool CardShows() const { return card.Card() && card.Card()->ActiveInHierarchy(); }
  engine::Vec2 SkipCentre() const {
    return card.SkipButton()->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  std::string SkipLabel() const {
    return card.SkipButton()->GetEntity().GetComponentInChildren<engine::Text>()->text;
  }

  engine::Runtime runtime;
  platform::SimulatedAds& ads = platform::SimulatedAds::Get();
  AdCard& card = AdCard::Create(runtime);
  std::vector<std::string> events;
};

struct FormatCase {
  const char* name;
  AdFormat format;
  const char* skipLabel;
  const char* countdown;  // at the start of the ad's five seconds
  const char* skipped;    // what a press of the skip control ends it as
  const char* finished;   // what running out its seconds ends it as
};

class AdCardFormatTest : public AdCardTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AdCardFormatTest, ShowsWhileTheAdShowsAndCountsItsSecondsDown) {
  const FormatCase& c = GetParam();
  EXPECT_FALSE(CardShows());
  Show(c.format);
  ASSERT_TRUE(CardShows());
  EXPECT_EQ(card.CountdownText(), c.countdown);
  EXPECT_EQ(SkipLabel(), c.skipLabel);
  // About 3.8 of the 5 seconds are left, which the countdown rounds up to 4; just under 5 at the
  // start likewise reads 5.
  Step(1.2f);
  EXPECT_EQ(card.CountdownText().back(), '4');
  // Longer than what is left, so the ad runs out by itself.
  Step(4);
  EXPECT_FALSE(CardShows());
  EXPECT_EQ(events, std::vector<std::string>{c.finished});
}

TEST_P(AdCardFormatTest, ThePlayersPressOnSkipEndsTheAdAtOnce) {
  const FormatCase& c = GetParam();
  Show(c.format);
  Tap(SkipCentre());
  EXPECT_FALSE(CardShows());
  EXPECT_EQ(events, std::vector<std::string>{c.skipped});
  EXPECT_EQ(ads.ShowingFormat(), std::nullopt);
}

// For the interstitial both ways of ending report completion; for the rewarded one they differ,
// since a skip gives no reward.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdCardFormatTest,
    ::testing::Values(FormatCase{"Rewarded", AdFormat::Rewarded, "Skip", "Reward in 5",
                                 "rewarded skipped", "rewarded completed"},
                      FormatCase{"Interstitial", AdFormat::Interstitial, "Close", "Ends in 5",
                                 "interstitial completed", "interstitial completed"}),
    game::CaseName());

TEST_F(AdCardTest, CoversEverythingSoNothingBehindTakesAPress) {
  engine::Entity& overlay = runtime.CreateEntity("Overlay");
  overlay.AddComponent<engine::RectTransform>().Stretch();
  // A high order for an ordinary canvas, which the card has to lie above to take the press.
  overlay.AddComponent<engine::Canvas>().sortOrder = 100;
  engine::Entity& behind = overlay.CreateChild("Behind");
  behind.AddComponent<engine::RectTransform>().Stretch();
  behind.AddComponent<engine::Image>();
  int clicks = 0;
  behind.AddComponent<engine::Button>().onClick.AddListener(nullptr, [&clicks] { ++clicks; });
  Show(AdFormat::Rewarded);
  const engine::Vec2 middle{640, 360};
  EXPECT_TRUE(engine::UserInterface::Get().IsPointerOverWidget(middle));
  Tap(middle);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(CardShows());
  // Once the ad is gone, the same press reaches the button again.
  ads.Finish();
  // The card gets a frame to go away before the tap is tried.
  Step();
  Tap(middle);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AdCardTest, AnAdWithoutAnEndSaysSkippingForfeitsTheReward) {
  ads.showLength = platform::SimulatedAds::Delay::Never();
  Show(AdFormat::Rewarded);
  EXPECT_EQ(card.CountdownText(), "Skip to close it, without the reward");
  Tap(SkipCentre());
  EXPECT_EQ(events, std::vector<std::string>{"rewarded skipped"});
}

TEST_F(AdCardTest, StaysAcrossSceneLoads) {
  engine::Runtime& current = runtime;
  EXPECT_EQ(&card.GetEntity().GetScene(), &current.Scenes().KeptScene());
}

}  // namespace
}  // namespace frontend
