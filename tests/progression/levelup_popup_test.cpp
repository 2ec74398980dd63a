/*
 * Checks what a level-up popup shows after Init and what its advert does to the coins and to the
 * popup. The fixture opens the popup on the world map and shortens the simulated ads. WatchAd only
 * starts the process, so the test steps frames until the advert and any closing have played, then
 * compares the balance and the popup's existence.
 */
#include "progression/levelup_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "monetisation/ad_player.h"
#include "platform/simulated_ads.h"
#include "xp_fixture.h"

namespace game::testing {
namespace {

using platform::SimulatedAds;

struct AdCase {
  const char* name;
  SimulatedAds::RewardedEnding ending;
  int granted;
  bool closes;
};

// A level-up popup open on the world map, with an ad player whose ads end as the case says.
class LevelupPopupTest : public XPTest, public ::testing::WithParamInterface<AdCase> {
 protected:
  LevelupPopupTest() {
    Visit("WorldMap");
    runtime.CreateEntity("ads").AddComponent<AdPlayer>();
    // One frame to get ready and one to show, so the 20 frames stepped later leave time for the
    // closing as well.
    ads.readyAfter = SimulatedAds::Delay::Frames(1);
    ads.showLength = SimulatedAds::Delay::Frames(1);
    engine::Entity* entity = Popups().OpenPopup(&levelupTemplate, false);
    popup = entity->GetComponent<LevelupPopup>();
  }
  // Going through GetItem refreshes the shared item from the store before its amount is read.
  int Coins() { return ItemManager::Instance()->GetItem("coin")->amount; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.05f);
  }

  SimulatedAds& ads = SimulatedAds::Get();
  LevelupPopup* popup = nullptr;
};

// This runs once, outside the advert cases, so it must not call GetParam, which needs a
// parameterised test.
TEST_F(LevelupPopupTest, InitShowsTheTitleAndKeepsTheGrant) {
  popup->Init("Reward!", &coin, 25);
  EXPECT_EQ(popup->text->text, "Reward!");
  EXPECT_EQ(popup->reward, &coin);
  EXPECT_EQ(popup->amount, 25);
  EXPECT_EQ(popup->rewardBox->titleText->text, "25");
  EXPECT_EQ(popup->rewardBox->image.Get(), nullptr);
}

TEST_P(LevelupPopupTest, TheAdvertGrantsTheAmountAgainOrClosesThePopup) {
  popup->Init("Level 3!", &coin, 25);
  // Taken after Init, so the difference measures the advert alone.
  const int before = Coins();
  // The ending has to be chosen before WatchAd, as the simulated ads are what decide how the
  // advert finishes.
  ads.rewardedEnding = GetParam().ending;
  popup->WatchAd();
  // Read through a reference: a closed popup is destroyed once its closing has played.
  const engine::Ref<LevelupPopup> stillThere = popup;
  popup = nullptr;
  Frames(20);
  EXPECT_EQ(Coins() - before, GetParam().granted);
  EXPECT_EQ(stillThere.Get() == nullptr, GetParam().closes);
  EXPECT_EQ(Popups().HasPopup(), !GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, LevelupPopupTest,
    ::testing::Values(AdCase{"Watched", SimulatedAds::RewardedEnding::Completed, 25, false},
                      AdCase{"Skipped", SimulatedAds::RewardedEnding::Skipped, 0, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace game::testing
