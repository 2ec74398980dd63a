/*
 * Checks how LevelController picks the next template by weight, first through its static functions
 * and then through a running scene. DrawnTemplate is given explicit draw values, CandidateWeight
 * supplies the upper end of the range, and DrawChances is compared with win rates counted by
 * walking that range. The scene tests put entries into a live controller, call SpawnRandomCube and
 * read the outcome from laid, the returned count and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/entity_template.h"
#include "track/cube_spawn_chance.h"
#include "track/level_controller.h"
#include "track_scene.h"

namespace game::testing {
namespace {

// Both templates are compared by address and not instantiated here, so they need no build
// function. Namespace scope keeps the pointers held by the test cases valid.
const engine::EntityTemplate FIRST{"First", nullptr};
const engine::EntityTemplate SECOND{"Second", nullptr};

struct DrawCase {
  const char* name;
  std::vector<CubeSpawnChance> entries;
  int cubesSpawned;
  // The draw value, from 1 up to the total weight of the candidates.
  float r;
  const engine::EntityTemplate* expected;
};

// A zero for after or before leaves that side of the window open: the plain SECOND entries below
// still win at a count of 31 or 41.
CubeSpawnChance Entry(float chance, const engine::EntityTemplate& t, int after = 0, int before = 0,
                      bool active = true) {
  return {.chance = chance,
          .cubesToSpawn = &t,
          .spawnOnlyAfter = after,
          .spawnOnlyBefore = before,
          .active = active};
}

class WeightedDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WeightedDrawTest, PicksTheCandidateWhoseWeightHoldsTheDraw) {
  const DrawCase& c = GetParam();
  EXPECT_EQ(LevelController::DrawnTemplate(c.entries, c.cubesSpawned, c.r), c.expected);
}

// An entry wins draws above the sum of the weights before it, up to and including that sum plus
// its own. With weights 2 and 2 the first holds draws up to 2 and the second those above 2 up to
// 4. Entries that are inactive or outside their window add nothing to the sum, so SECOND then wins
// at 1. Both ends of a window belong to it: 20 and 40 are inside, 41 is outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightedDrawTest,
    ::testing::Values(
        // The draw starts at 1, so the first unit of weight is never drawn.
        DrawCase{"OnesFirstOnlyAtExactlyOne", {Entry(1, FIRST), Entry(1, SECOND)}, 0, 1.f, &FIRST},
        DrawCase{"OnesSecondJustAboveOne", {Entry(1, FIRST), Entry(1, SECOND)}, 0, 1.001f, &SECOND},
        DrawCase{"TwosFirstUpToTwo", {Entry(2, FIRST), Entry(2, SECOND)}, 0, 2.f, &FIRST},
        DrawCase{"TwosSecondAboveTwo", {Entry(2, FIRST), Entry(2, SECOND)}, 0, 2.01f, &SECOND},
        DrawCase{"TwosSecondAtTheTop", {Entry(2, FIRST), Entry(2, SECOND)}, 0, 4.f, &SECOND},
        DrawCase{"InactiveIsNoCandidate",
                 {Entry(5, FIRST, 0, 0, false), Entry(1, SECOND)},
                 0,
                 1.f,
                 &SECOND},
        DrawCase{
            "BeforeThirtyAtThirty", {Entry(1, FIRST, 0, 30), Entry(1, SECOND)}, 30, 1.f, &FIRST},
        DrawCase{
            "BeforeThirtyPastThirty", {Entry(1, FIRST, 0, 30), Entry(1, SECOND)}, 31, 1.f, &SECOND},
        DrawCase{
            "AfterThirtyBeforeThirty", {Entry(1, FIRST, 30), Entry(1, SECOND)}, 29, 1.f, &SECOND},
        DrawCase{"AfterThirtyAtThirty", {Entry(1, FIRST, 30), Entry(1, SECOND)}, 30, 1.f, &FIRST},
        DrawCase{
            "WindowOpensAtTwenty", {Entry(1, FIRST, 20, 40), Entry(1, SECOND)}, 20, 1.f, &FIRST},
        DrawCase{
            "WindowHoldsAtForty", {Entry(1, FIRST, 20, 40), Entry(1, SECOND)}, 40, 1.f, &FIRST},
        DrawCase{
            "WindowShutAfterForty", {Entry(1, FIRST, 20, 40), Entry(1, SECOND)}, 41, 1.f, &SECOND},
        DrawCase{"NoWinnerAboveTheTotal", {Entry(1, FIRST)}, 0, 1.5f, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CandidateWeightTest, CountsOnlyDrawableEntries) {
  const std::vector<CubeSpawnChance> entries{Entry(2, FIRST), Entry(3, SECOND, 0, 0, false),
                                             Entry(4, SECOND, 10), Entry(8, FIRST, 0, 5)};
  // At 0 cubes the third entry has not opened yet, which leaves 2 + 8. At 10 it has opened, while
  // the fourth closed after 5, which leaves 2 + 4. The inactive 3 counts in neither.
  EXPECT_FLOAT_EQ(LevelController::CandidateWeight(entries, 0), 2 + 8);
  EXPECT_FLOAT_EQ(LevelController::CandidateWeight(entries, 10), 2 + 4);
}

// The pool is sized by these chances, so they must be the draw's own: each entry's share of the
// range from 1 to the total, walked in small even steps.
TEST(DrawChancesTest, AreTheSharesOfTheDrawsEachEntryWins) {
  // The third recipe totals 10 without its inactive entry, so the range from 1 to 10 is 9 long and
  // the shares are 5/9, 0, 3/9 and 1/9. The last two recipes cover a total of exactly 1 and one
  // too small to draw from.
  const std::vector<std::vector<CubeSpawnChance>> recipes{
      {Entry(1, FIRST), Entry(1, SECOND)},
      {Entry(2, FIRST), Entry(2, SECOND)},
      {Entry(6, FIRST), Entry(1, SECOND, 0, 0, false), Entry(3, SECOND), Entry(1, FIRST)},
      {Entry(1, FIRST)},
      {Entry(0.5f, FIRST)}};
  for (size_t n = 0; n < recipes.size(); ++n) {
    const std::vector<CubeSpawnChance>& entries = recipes[n];
    const float total = LevelController::CandidateWeight(entries, 0);
    const std::vector<float> chances = LevelController::DrawChances(entries, 0);
    ASSERT_EQ(chances.size(), entries.size());
    constexpr int STEPS = 100000;
    std::vector<int> wins(entries.size(), 0);
    for (int step = 0; step < STEPS && total >= 1; ++step) {
      // The half step samples the middle of each slice, so r stays off both ends: with a total of
      // 4 it runs from 1.000015 to 3.999985. With a total of 1 every step gives r = 1.
      const float r = 1 + (total - 1) * (static_cast<float>(step) + 0.5f) / STEPS;
      const engine::EntityTemplate* drawn = LevelController::DrawnTemplate(entries, 0, r);
      for (size_t i = 0; i < entries.size(); ++i) {
        // Entries of one template are told apart by where the draw lands.
        float s = 0;
        // Inactive entries take up no room in the range. In the third recipe the last entry
        // therefore starts at 6 + 3 = 9 and wins only above it, while the first wins up to 6 with
        // the same template.
        for (size_t j = 0; j < i; ++j) s += entries[j].active ? entries[j].chance : 0;
        wins[i] += entries[i].active && drawn == entries[i].cubesToSpawn && r > s &&
                   r <= s + entries[i].chance;
      }
    }
    const bool single = total == 1;  // one draw, at exactly 1
    for (size_t i = 0; i < entries.size(); ++i) {
      const float share = total < 1 ? 0
                          : single  ? (wins[i] > 0 ? 1.f : 0.f)
                                    : static_cast<float>(wins[i]) / STEPS;
      // The tolerance is wide against the counting error, as a boundary between two entries can
      // misplace about one step in 100000.
      EXPECT_NEAR(chances[i], share, 1e-3) << "recipe " << n << ", entry " << i;
    }
  }
}

// Through the driver: the shares the draw gives, and the fall-back when it cannot draw.
class SpawnRandomCubeTest : public TrackScene {
 protected:
  // The first frame lays the opening stretch. Clearing laid afterwards leaves just the cubes that
  // the test itself spawns.
  void SetUp() override {
    Build();
    Frame();
    laid.clear();
  }
};

TEST_F(SpawnRandomCubeTest, WeightsTwoAndTwoGiveTheFirstAThirdOfTheDraws) {
  controller->spawnableCubes = {Entry(2, plain), Entry(2, special)};
  constexpr int DRAWS = 1200;
  for (int i = 0; i < DRAWS; ++i) ASSERT_EQ(controller->SpawnRandomCube(), 1);
  // The range from 1 to 4 is 3 long and the first entry holds the part up to 2, hence a third.
  // Over 1200 draws the standard deviation is about 0.014, so 0.04 allows nearly three of them.
  EXPECT_NEAR(static_cast<double>(CountNamed("Plain")) / DRAWS, 1.0 / 3, 0.04);
}

TEST_F(SpawnRandomCubeTest, WeightsOneAndOneAlmostNeverGiveTheFirst) {
  controller->spawnableCubes = {Entry(1, plain), Entry(1, special)};
  for (int i = 0; i < 300; ++i) controller->SpawnRandomCube();
  // With a total of 2 the first entry wins only when the draw is exactly 1, a single point of the
  // range.
  EXPECT_EQ(CountNamed("Plain"), 0);
}

struct FallBackCase {
  const char* name;
  std::vector<CubeSpawnChance> entries;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class FallBackTest : public SpawnRandomCubeTest,
                     public ::testing::WithParamInterface<FallBackCase> {};

TEST_P(FallBackTest, LaysTheFallBackCubeAndSaysSo) {
  std::vector<CubeSpawnChance> entries = GetParam().entries;
  // The cases cannot name special, a fixture member that does not exist when they are made. Using
  // it here also means that a Plain cube can have come only from the fall-back.
  for (CubeSpawnChance& entry : entries) entry.cubesToSpawn = &special;
  controller->spawnableCubes = entries;
  EXPECT_EQ(controller->SpawnRandomCube(), 1);
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0]->GetEntity().name, "Plain");
  EXPECT_TRUE(log.Contains("Falling back to default", engine::LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FallBackTest,
    ::testing::Values(FallBackCase{"TotalBelowOne", {{.chance = 0.4f}, {.chance = 0.5f}}},
                      FallBackCase{"NoEntries", {}},
                      FallBackCase{"AllInactive", {{.chance = 3, .active = false}}},
                      FallBackCase{"AllOutsideTheirWindow",
                                   {{.chance = 3, .spawnOnlyAfter = 500}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SpawnRandomCubeTest, WinnerWithoutTemplateFallsBack) {
  // Here the draw has a winner, but the winner has nothing to spawn, so the total weight alone
  // cannot decide on the fall-back.
  controller->spawnableCubes = {{.chance = 1, .cubesToSpawn = nullptr}};
  controller->SpawnRandomCube();
  EXPECT_EQ(laid.at(0)->GetEntity().name, "Plain");
  // The log covers the whole fixture, so this also requires that set-up did not fall back.
  EXPECT_EQ(log.Count("Falling back to default"), 1);
}

TEST_F(SpawnRandomCubeTest, SectionLaysItsActiveChildCubesInOrder) {
  const engine::EntityTemplate section = SectionTemplate("Bridge", 3);
  controller->spawnableCubes = {Entry(1, section)};
  // The section has five children, but the inactive Hidden cube and the Decoration without a cube
  // are left out of both the count and laid. The laid cubes must also end up under cubeParent
  // rather than under the section.
  EXPECT_EQ(controller->SpawnRandomCube(), 3);
  ASSERT_EQ(laid.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(laid[static_cast<size_t>(i)]->GetEntity().name, "BridgeCube" + std::to_string(i));
    EXPECT_EQ(laid[static_cast<size_t>(i)]->GetEntity().GetParent(), cubeParent);
  }
}

TEST_F(SpawnRandomCubeTest, TemplateWithoutCubesLaysNothing) {
  const engine::EntityTemplate empty{"Empty", [](engine::Entity& e) { e.CreateChild("Rock"); }};
  controller->spawnableCubes = {Entry(1, empty)};
  // A template without cubes is not a failed draw: no fall-back cube is laid, and the 0 tells the
  // caller that the track did not grow.
  EXPECT_EQ(controller->SpawnRandomCube(), 0);
  EXPECT_TRUE(laid.empty());
}

}  // namespace
}  // namespace game::testing
