/*
 * Checks the experience manager from its level curve to the popup owed after a level-up. AddXP
 * changes the total; when the level rises it raises an event, grants a box and sets a flag in the
 * player record, and the world map later opens the popup and clears the flag. The tests watch the
 * events through Raised and the rest through the fixture, often across scene changes, because the
 * flag has to outlast the run that set it.
 */
#include "progression/xp_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "xp_fixture.h"

namespace game::testing {
namespace {

// Every raise of the two events, in order.
struct Raised {
  // The handlers keep a pointer to this object, so it must stay where it was created, and it
  // records only what is raised after that.
  Raised() {
    XPManager::OnXPUpdated.Subscribe(
        nullptr, [this](float xp, float missing) { updates.emplace_back(xp, missing); });
    XPManager::OnLevelup.Subscribe(nullptr, [this](int level, float xp, float from, float to) {
      levelups.emplace_back(level, xp, from, to);
    });
  }
  std::vector<std::tuple<float, float>> updates;
  std::vector<std::tuple<int, float, float, float>> levelups;
};

TEST_F(XPTest, ThresholdsAddUpTheGeometricCurve) {
  XPManager& xp = CreateXP();
  // By default each level costs 1.1 times the one before, and the factors are running sums: 1,
  // then 1 + 1.1 = 2.1, then 2.1 + 1.21 = 3.31.
  const float factors[] = {1, 2.1f, 3.31f, 4.641f, 6.1051f, 7.71561f};
  EXPECT_EQ(xp.XPNeededForLevel(-1), 0);
  EXPECT_EQ(xp.XPNeededForLevel(-7), 0);
  for (int level = 0; level <= 5; ++level) {
    EXPECT_FLOAT_EQ(xp.XPNeededForLevel(level), BASE * factors[level]) << level;
  }
  xp.baseXP = 100;
  xp.increase = 2;
  // With a base of 100 that doubles, the levels cost 100, 200, 400 and 800, which add up to 100,
  // 300, 700 and 1500.
  for (auto [level, needed] : {std::pair{0, 100.f}, {1, 300.f}, {2, 700.f}, {3, 1500.f}}) {
    EXPECT_EQ(xp.XPNeededForLevel(level), needed) << level;
  }
}

TEST_F(XPTest, TheLevelIsTheFirstWhoseThresholdLiesAbove) {
  XPManager& xp = CreateXP();
  const float level1 = xp.XPNeededForLevel(1);
  // A total equal to a threshold already belongs to the next level: BASE gives 1, the largest
  // float below the second threshold still gives 1, and that threshold itself gives 2. Negative
  // totals count as level 0.
  const std::pair<float, int> cases[] = {
      {-50, 0},
      {0, 0},
      {BASE - 1, 0},
      {BASE, 1},
      {std::nextafter(level1, 0.f), 1},
      {level1, 2},
      {2.5f * BASE, 2},
      {xp.XPNeededForLevel(5), 6},
  };
  for (auto [total, level] : cases) EXPECT_EQ(xp.GetLevel(total), level) << total;
}

TEST_F(XPTest, ACurveThatStopsRisingStillEndsTheLevelSearch) {
  XPManager& xp = CreateXP();
  const float infinity = std::numeric_limits<float>::infinity();
  // No threshold lies above infinity, and a comparison with NaN is false, so the search cannot
  // rely on the comparison alone to end.
  EXPECT_GT(xp.GetLevel(infinity), 100);
  EXPECT_GE(xp.GetLevel(std::numeric_limits<float>::quiet_NaN()), 0);
  xp.increase = 0.5f;  // thresholds close in on twice baseXP
  // Both totals are at or above the limit of 20000 that the thresholds approach, so neither finds
  // a higher one and the search stops at the same level for both.
  const int top = xp.GetLevel(3 * BASE);
  EXPECT_GT(top, 1);
  EXPECT_EQ(xp.GetLevel(2 * BASE), top);
}

TEST_F(XPTest, ProgressRunsFromZeroAtEachThreshold) {
  XPManager& xp = CreateXP();
  // The percentage is measured within the current level. Level 1 spans 1.1 * BASE, so a total of
  // BASE plus half of that is 50, and each threshold starts again at 0.
  const std::pair<float, float> cases[] = {
      {BASE / 4, 25}, {BASE, 0}, {BASE + 1.1f * BASE / 2, 50}, {2.1f * BASE, 0}};
  for (auto [total, percent] : cases) {
    xp.currentXP = total;
    EXPECT_NEAR(xp.XPForNextLevelInPercentage(), percent, 1e-3) << total;
  }
  xp.currentXP = 0;
  EXPECT_EQ(xp.XPForNextLevelInPercentage(), 0);
}

TEST_F(XPTest, AddingBaseXPReachesLevelOneWithOneRewardAndTheOwedFlagStored) {
  XPManager& xp = CreateXP();
  const int boxesBefore = Boxes();
  Raised raised;
  xp.AddXP(BASE);
  ASSERT_EQ(raised.updates.size(), 1u);
  EXPECT_EQ(std::get<0>(raised.updates[0]), BASE);
  // The second value is the distance to the next threshold: 2.1 * BASE less the BASE already held.
  EXPECT_FLOAT_EQ(std::get<1>(raised.updates[0]), 1.1f * BASE);
  ASSERT_EQ(raised.levelups.size(), 1u);
  auto [level, total, from, to] = raised.levelups[0];
  EXPECT_EQ(level, 1);
  EXPECT_EQ(total, BASE);
  // The last two values are thresholds, not the totals before and after the gain: level 1 ends at
  // 21000 and level 2 at 33100.
  EXPECT_FLOAT_EQ(from, 2.1f * BASE);
  EXPECT_FLOAT_EQ(to, 3.31f * BASE);
  EXPECT_EQ(Boxes(), boxesBefore + 1);
  EXPECT_EQ(Stored().currentXP, BASE);
  EXPECT_TRUE(Stored().recentlyLevelledUp);
  EXPECT_TRUE(log.Contains("XP added: 10000", engine::LogLevel::Debug));
}

struct GainCase {
  const char* name;
  std::vector<float> gains;  // in units of baseXP, one AddXP each
  // The levels announced, one for each gain that raises the level.
  std::vector<int> levelups;
};

class XPGainTest : public XPTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(XPGainTest, EachGainThatRaisesTheLevelAnnouncesItOnceAndGrantsOneUnit) {
  XPManager& xp = CreateXP();
  const int boxesBefore = Boxes();
  Raised raised;
  for (float gain : GetParam().gains) xp.AddXP(gain * BASE);
  std::vector<int> levels;
  for (const auto& levelup : raised.levelups) levels.push_back(std::get<0>(levelup));
  EXPECT_EQ(levels, GetParam().levelups);
  EXPECT_EQ(raised.updates.size(), GetParam().gains.size());
  EXPECT_EQ(Boxes(), boxesBefore + static_cast<int>(levels.size()));
  // The flag is set by a rise in level, not by a gain as such.
  EXPECT_EQ(Stored().recentlyLevelledUp, !levels.empty());
}

// A single gain of 2.5 passes the thresholds at 1 and 2.1, yet announces only level 2 and grants
// one box. Gains of 0.5 and 0.6 reach 1.1, so only the second crosses a threshold.
INSTANTIATE_TEST_SUITE_P(
    Gains, XPGainTest,
    ::testing::Values(GainCase{"Nothing", {0}, {}}, GainCase{"WithinLevelZero", {0.4f, 0.5f}, {}},
                      GainCase{"TwoLevelsInOneJump", {2.5f}, {2}},
                      GainCase{"CrossedOnTheSecondGain", {0.5f, 0.6f}, {1}},
                      GainCase{"OneLevelAtATime", {1, 1.1f, 1.21f}, {1, 2, 3}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(XPTest, StoredXPNeverGoesDownAndASceneChangeRestoresIt) {
  XPManager& xp = CreateXP();
  xp.AddXP(5000);
  xp.AddXP(-3000);
  EXPECT_EQ(xp.GetXP(), 2000);
  // The live total falls to 2000 while the record keeps the highest total stored.
  EXPECT_EQ(Stored().currentXP, 5000);
  xp.currentXP = 7000;  // a total raised past the record by hand is saved by a gain of 0
  xp.AddXP(0);
  EXPECT_EQ(Stored().currentXP, 7000);
  // A value below the record, which the scene change replaces with the stored 7000.
  xp.currentXP = 1;
  Visit("RunLevel");
  EXPECT_EQ(xp.GetXP(), 7000);
}

TEST_F(XPTest, XPIsReadBackFromThePlayerRecord) {
  PlayerData record = Stored();
  record.currentXP = 25000;
  WorldSaveData::SetPlayerData(record);
  XPManager& xp = CreateXP();
  EXPECT_EQ(xp.GetXP(), 25000);
  // 25000 lies between the thresholds at 21000 and 33100.
  EXPECT_EQ(xp.GetLevel(), 2);
  // A total of exactly 0 is read again from the record before the level is worked out.
  xp.currentXP = 0;
  EXPECT_EQ(xp.GetLevel(), 2);
  EXPECT_EQ(xp.GetXP(), 25000);
}

TEST_F(XPTest, ADisabledManagerNeitherOwesAPopupNorGrantsTheReward) {
  XPManager& xp = CreateXP();
  const int boxesBefore = Boxes();
  xp.SetEnabled(false);
  Raised raised;
  xp.AddXP(BASE);
  // The event is still raised and the total still stored; the box and the owed flag are what
  // depend on the manager being enabled.
  EXPECT_EQ(raised.levelups.size(), 1u);
  EXPECT_EQ(Boxes(), boxesBefore);
  EXPECT_FALSE(Stored().recentlyLevelledUp);
  EXPECT_EQ(Stored().currentXP, BASE);
}

TEST_F(XPTest, ALevelUpInARunIsShownOnTheNextWorldMapWithTheLevelOfThatTime) {
  XPManager& xp = CreateXP();
  xp.AddXP(BASE);
  runtime.Step(0.05f);
  EXPECT_FALSE(Popups().HasPopup()) << "no popup in a run";
  // Brings the total to 21000, which is level 2. One popup then stands for both level-ups and
  // names the level held when the map opens.
  xp.AddXP(1.1f * BASE);
  Visit("WorldMap");
  LevelupPopup* popup = OpenLevelup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title, "Level 2!");
  EXPECT_EQ(popup->text->text, "Level 2!");
  EXPECT_EQ(popup->reward, &box);
  EXPECT_EQ(popup->amount, 1);
  EXPECT_FALSE(Stored().recentlyLevelledUp);
  // The flag is kept both in the record and in the manager, and both have to be cleared for the
  // next visit to stay without a popup.
  EXPECT_FALSE(xp.recentlyLevelledUp);

  Visit("RunLevel");
  Visit("WorldMap");
  EXPECT_FALSE(Popups().HasPopup()) << "shown once per pending level-up";
}

TEST_F(XPTest, AManagerCreatedOnTheWorldMapOpensTheOwedPopupOnItsFirstFrame) {
  // The map is already open when the manager is created, so no scene change follows to prompt it,
  // and it has to find the stored flag by itself.
  Visit("WorldMap");
  PlayerData record = Stored();
  record.recentlyLevelledUp = true;
  // Exactly the threshold that ends level 2, so the total counts as level 3.
  record.currentXP = 3.31f * BASE;
  WorldSaveData::SetPlayerData(record);
  CreateXP();
  EXPECT_FALSE(Popups().HasPopup());
  runtime.Step(0.05f);
  ASSERT_NE(OpenLevelup(), nullptr);
  EXPECT_EQ(OpenLevelup()->title, "Level 3!");
}

TEST_F(XPTest, AnOwedPopupSurvivesARestartAndALaterGainWithoutLevelUp) {
  PlayerData record = Stored();
  record.currentXP = BASE;
  record.recentlyLevelledUp = true;  // owed when the game was closed
  WorldSaveData::SetPlayerData(record);
  XPManager& xp = CreateXP();
  // 10100 is still short of 21000, so this gain brings no level-up, and it must not clear the flag
  // that is already stored.
  xp.AddXP(100);
  EXPECT_TRUE(Stored().recentlyLevelledUp);
  Visit("WorldMap");
  EXPECT_NE(OpenLevelup(), nullptr);
}

struct RefusalCase {
  const char* name;
  // Puts one obstacle in the way of the popup as the world map wakes. It takes the base fixture
  // because the derived one is declared further down.
  void (*block)(XPTest&, XPManager&);
};

class RefusedPopupTest : public XPTest, public ::testing::WithParamInterface<RefusalCase> {
 public:
  // Public, so that the plain function in the case list can call it.
  void OpenOther() { Popups().OpenPopup(&otherTemplate, false); }
};

TEST_P(RefusedPopupTest, ARefusedPopupStaysOwedForALaterVisit) {
  XPManager& xp = CreateXP();
  xp.AddXP(BASE);
  // Refers to this test's manager, so the hook is only meant for the visit that follows.
  onWorldMapWake = [this, &xp] { GetParam().block(*this, xp); };
  Visit("WorldMap");
  EXPECT_EQ(OpenLevelup(), nullptr);
  EXPECT_TRUE(Stored().recentlyLevelledUp) << "still owed";
  EXPECT_TRUE(xp.recentlyLevelledUp);

  // Clears the obstacles before the next visit: the hook is removed and the template put back. An
  // open popup or shop belonged to the previous map's popup manager, and each visit builds a new
  // one.
  onWorldMapWake = nullptr;
  xp.levelupPopupPrefab = &levelupTemplate;
  Visit("RunLevel");
  Visit("WorldMap");
  ASSERT_NE(OpenLevelup(), nullptr);
  EXPECT_EQ(OpenLevelup()->title, "Level 1!");
  EXPECT_FALSE(Stored().recentlyLevelledUp);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedPopupTest,
    ::testing::Values(RefusalCase{"AnotherPopupIsOpen",
                                  [](XPTest& test, XPManager&) {
                                    // The cast holds because the cases are run only by
                                    // RefusedPopupTest.
                                    static_cast<RefusedPopupTest&>(test).OpenOther();
                                  }},
                      RefusalCase{
                          "TheShopIsOpen",
                          [](XPTest&, XPManager&) { UIManager::Instance()->StoreOpen(true); }},
                      RefusalCase{"NoPopupTemplate",
                                  [](XPTest&, XPManager& xp) { xp.levelupPopupPrefab = nullptr; }}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Experience stays a finite number however much is gained, so the record keeps being stored as a
// number and read back; a gain that is not a number changes nothing.
TEST_F(XPTest, GainsStopAtTheLargestFiniteTotal) {
  XPManager& xp = CreateXP();
  constexpr float MOST = std::numeric_limits<float>::max();
  const float infinity = std::numeric_limits<float>::infinity();
  // The total carries over from row to row. The second gain would overflow to infinity and is held
  // at the largest float, the gain that is not a number leaves it there, and minus infinity takes
  // it to the lowest finite value.
  for (auto [gain, total] : {std::pair{MOST, MOST},
                             {MOST, MOST},
                             {infinity, MOST},
                             {std::nanf(""), MOST},
                             {-infinity, -MOST}}) {
    xp.AddXP(gain);
    EXPECT_EQ(xp.GetXP(), total) << gain;
    // The record has to stay finite as well, after each gain and not just at the end.
    EXPECT_TRUE(std::isfinite(WorldSaveData::GetPlayerData().currentXP)) << gain;
  }
}

}  // namespace
}  // namespace game::testing
