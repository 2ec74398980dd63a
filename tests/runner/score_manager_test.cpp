/*
 * Tests the score counters: what a gain adds, what the labels show and how several counters are
 * summed. The fixture builds a counter with its two labels from a template; gains then arrive
 * through AddScore or, for the collectable kind, by raising the touch event as a pickup would. A
 * gain is multiplied by the milestone multiplier and by the factor from bought steps before it is
 * added, and rounding happens only for display. ScoreTotal sums its counters and refreshes its own
 * label when one of them gains.
 */
#include <gtest/gtest.h>
#include "case_name.h"

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "pickups/artifact.h"
#include "pickups/coin.h"
#include "progression/upgrade_manager.h"
#include "runner/collectable_score_manager.h"
#include "runner/distance_score_manager.h"
#include "runner/distance_tracker.h"
#include "runner/health.h"
#include "runner/score_total.h"

namespace game {
namespace {

// A coin of a kind of its own: derived kinds do not score for their base.
class GoldCoin : public Coin {};

// A score counter with both labels; the distance kind stands in for any, fed by hand.
class ScoreManagerTest : public ::testing::Test {
 protected:
  // The fields are filled while the template is being built, so the upgrades passed in are already
  // there when the counter is created. label and multiplierLabel follow the latest counter made
  // here; a second call redirects them.
  template <class M>
  M& Counter(const UpgradeManager* upgrades = nullptr) {
    engine::Entity& root =
        runtime.Instantiate({"Score", [&](engine::Entity& e) {
                               label = &e.AddComponent<engine::Text>();
                               multiplierLabel = &e.CreateChild("x").AddComponent<engine::Text>();
                               M& made = e.AddComponent<M>();
                               made.text = label;
                               made.multiplierText = multiplierLabel;
                               made.upgrades = upgrades;
                               // The tracker is set for the distance kind alone. With a plain if,
                               // the assignment would have to compile for every M.
                               if constexpr (std::is_same_v<M, DistanceScoreManager>)
                                 made.tracker = Tracker();
                             }});
    return *root.GetComponent<M>();
  }
  // Gives the distance counter the tracker it is wired to, with a Health beside it. No test here
  // moves anything, so the distance scores come from AddScore alone.
  DistanceTracker* Tracker() {
    return runtime
        .Instantiate({"Tracker",
                      [](engine::Entity& e) {
                        e.AddComponent<DistanceTracker>().health = &e.AddComponent<Health>();
                      }})
        .GetComponent<DistanceTracker>();
  }

  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Text* label = nullptr;
  engine::Text* multiplierLabel = nullptr;
};

struct RoundingCase {
  const char* name;
  friend void PrintTo(const RoundingCase& c, std::ostream* out) { *out << c.name; }
  // Added one at a time, in this order, to the same counter.
  std::vector<float> gains;
  std::string shown;
};

class ScoreRoundingTest : public ScoreManagerTest,
                          public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(ScoreRoundingTest, TheLabelShowsTheScoreRoundedHalvesToEven) {
  ScoreManager& score = Counter<DistanceScoreManager>();
  for (float gain : GetParam().gains) score.AddScore(gain);
  EXPECT_EQ(label->text, GetParam().shown);
}

// ThenAbove shows that the sum is kept unrounded: 0.4 + 0.2 = 0.6 shows 1, while rounding each
// gain would leave 0. Halves go to the even neighbour, so 0.5 gives 0 and both 1.5 and 2.5 give 2.
// Large has to appear with all its digits, not in exponent form.
INSTANTIATE_TEST_SUITE_P(Gains, ScoreRoundingTest,
                         ::testing::Values(RoundingCase{"BelowHalf", {0.4f}, "0"},
                                           RoundingCase{"ThenAbove", {0.4f, 0.2f}, "1"},
                                           RoundingCase{"HalfToEvenDown", {0.5f}, "0"},
                                           RoundingCase{"HalfToEvenUp", {1.5f}, "2"},
                                           RoundingCase{"TwoAndAHalf", {2.5f}, "2"},
                                           RoundingCase{"Negative", {-1.5f}, "-2"},
                                           RoundingCase{"Large", {123456.f, 1.f}, "123457"}),
                         CaseName());

// Bought steps, and what a gain of 10 and a multiplier of 3 then give.
struct UpgradeCase {
  const char* name;
  friend void PrintTo(const UpgradeCase& c, std::ostream* out) { *out << c.name; }
  // In each step the first number is the index, the third the value, and the flag tells whether it
  // is unlocked.
  std::vector<PowerUpgrade> steps;
  int internalMultiplier;
  std::string shownAfterGain;  // a gain of 10 at multiplier 1
  std::string multiplierAtOne;
};

class ScoreUpgradeTest : public ScoreManagerTest,
                         public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(ScoreUpgradeTest, AStepOfIndexTwoSetsTheExtraFactor) {
  const UpgradeCase& c = GetParam();
  ScoreManager& score = Counter<DistanceScoreManager>();
  score.ApplyUpgrades(c.steps);
  EXPECT_EQ(score.internalMultiplier, c.internalMultiplier);

  score.AddScore(10);
  EXPECT_EQ(label->text, c.shownAfterGain);
  // The multiplier label shows the factor only once it is next updated.
  EXPECT_EQ(multiplierLabel->text, "");
  // Back at a milestone multiplier of 1, the label shows the bare factor, such as x2 after a step
  // of value 2.
  score.ResetMultiplier();
  EXPECT_EQ(multiplierLabel->text, c.multiplierAtOne);
}

// A step sets the factor instead of multiplying it: 2 followed by 3 gives 3, not 6. Locked steps
// and other indexes leave it as it was. A value that is not whole is rounded with halves to even,
// so 2.5 becomes 2 and 3.5 becomes 4, and the gain of 10 is multiplied by that whole number.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScoreUpgradeTest,
    ::testing::Values(
        UpgradeCase{"None", {}, 1, "10", "x1"},
        UpgradeCase{"Doubles", {{2, 10, 2, true}}, 2, "20", "x2"},
        UpgradeCase{"SecondReplacesFirst", {{2, 10, 2, true}, {2, 20, 3, true}}, 3, "30", "x3"},
        UpgradeCase{"LockedStepIgnored", {{2, 10, 2, true}, {2, 20, 5, false}}, 2, "20", "x2"},
        UpgradeCase{"OtherIndexIgnored", {{1, 10, 4, true}, {0, 10, 4, true}}, 1, "10", "x1"},
        UpgradeCase{"HalfRoundsToEven", {{2, 10, 2.5f, true}}, 2, "20", "x2"},
        UpgradeCase{"OtherHalfRoundsUp", {{2, 10, 3.5f, true}}, 4, "40", "x4"}),
    CaseName());

TEST_F(ScoreManagerTest, GainsMultiplyByTheMilestoneMultiplierAndTheFactor) {
  ScoreManager& score = Counter<DistanceScoreManager>();
  score.ApplyUpgrade({2, 0, 2, true});
  score.UpdateMultiplier(3);
  // 1.5 * 3 * 2 = 9, and the multiplier label shows both factors as one, 3 * 2.
  score.AddScore(1.5f);
  EXPECT_FLOAT_EQ(score.GetScore(), 9);
  EXPECT_EQ(multiplierLabel->text, "x6");
  EXPECT_EQ(score.GetUGUI(), label);
}

TEST_F(ScoreManagerTest, TheBoughtStepsOfItsTreeApplyWhenCreated) {
  UpgradeManager tree;
  tree.key = "score";
  UpgradePath& path = tree.paths.emplace_back();
  path.pathName = "Multiplier";
  // The steps apply in order and the last unlocked one decides, so the factor is 3; the step worth
  // 4 is locked.
  path.upgrades = {{2, 10, 2, true}, {2, 20, 3, true}, {2, 40, 4, false}};

  EXPECT_EQ(Counter<DistanceScoreManager>(&tree).internalMultiplier, 3);
}

TEST_F(ScoreManagerTest, WithoutLabelsTheScoreStillCounts) {
  engine::Entity& e = runtime.CreateEntity("Bare");
  e.SetActive(false);  // fields first, as the content sets them before creation
  DistanceScoreManager& score = e.AddComponent<DistanceScoreManager>();
  score.tracker = Tracker();
  e.SetActive(true);
  // Both label pointers are left unset, so a gain and a multiplier change must each cope without
  // one. The 2 is scored before the multiplier doubles, and what is already earned is not
  // rescaled.
  score.AddScore(2);
  score.UpdateMultiplier(2);
  EXPECT_FLOAT_EQ(score.GetScore(), 2);
}

// A coin-scoring counter and touches of several kinds.
class CollectableScoreTest : public ScoreManagerTest {
 protected:
  // Raises the event by hand, so neither a collision nor a frame is needed. The value is set first
  // because the counters score it during Raise.
  template <class T>
  T& Touch(float value) {
    T& pickup = runtime.CreateEntity("Pickup").AddComponent<T>();
    pickup.value = value;
    Interactable::OnInterract.Raise(pickup, runner);
    return pickup;
  }

  // Scores coins, each unit of value for `points`.
  CollectableScoreManager& CoinCounter(float points) {
    return *runtime
                .Instantiate({"CoinScore",
                              [&](engine::Entity& e) {
                                auto& made = e.AddComponent<CollectableScoreManager>();
                                // The template stands for the kind that scores. The counter is
                                // given its address, so the template lives in the fixture and not
                                // in this call.
                                made.subscribeToInteractable = &coinTemplate;
                                made.pointsPerValue = points;
                              }})
                .GetComponent<CollectableScoreManager>();
  }

  engine::EntityTemplate coinTemplate{
      "Coin", [](engine::Entity& e) { e.AddComponent<Coin>().id = "coin"; }};
  engine::Entity& runner = runtime.CreateEntity("Runner");
};

TEST_F(CollectableScoreTest, OnlyPickupsOfExactlyTheSubscribedKindScore) {
  CollectableScoreManager& score =
      *runtime
           .Instantiate({"CoinScore",
                         [&](engine::Entity& e) {
                           CollectableScoreManager& made =
                               e.AddComponent<CollectableScoreManager>();
                           made.text = &e.AddComponent<engine::Text>();
                           made.subscribeToInteractable = &coinTemplate;
                         }})
           .GetComponent<CollectableScoreManager>();

  Touch<Coin>(2);
  Touch<Artifact>(5);
  Touch<GoldCoin>(7);
  Touch<Coin>(1.5f);

  // The two plain coins make 2 + 1.5 = 3.5, shown as the even 4. The artifact is another kind, and
  // GoldCoin is not exactly Coin although it derives from it.
  EXPECT_FLOAT_EQ(score.GetScore(), 3.5f);
  EXPECT_EQ(score.GetUGUI()->text, "4");
}

TEST_F(CollectableScoreTest, WithoutAKindNothingScores) {
  CollectableScoreManager& score =
      runtime.CreateEntity("NoKind").AddComponent<CollectableScoreManager>();
  // subscribeToInteractable was left unset, so even a plain coin matches nothing.
  Touch<Coin>(2);
  EXPECT_FLOAT_EQ(score.GetScore(), 0);
}

// A kind of pickup worth more than its value: the points of one unit, then the bought factor.
TEST_F(CollectableScoreTest, EachUnitOfValueScoresThePointsOfItsKind) {
  CollectableScoreManager& score = CoinCounter(20);
  score.internalMultiplier = 2;
  Touch<Coin>(1);
  Touch<Coin>(0.5f);
  // (1 + 0.5) * 20 * 2 = 60: points and factor apply to fractions of a unit too.
  EXPECT_FLOAT_EQ(score.GetScore(), 60);
}

// The one score the player reads: every counter's gains show at once on the shared label.
TEST_F(CollectableScoreTest, TheTotalShowsTheSumOfItsCountersAfterEachGain) {
  DistanceScoreManager& distance = Counter<DistanceScoreManager>();
  CollectableScoreManager& coins = CoinCounter(5);
  ScoreTotal& total = *runtime
                           .Instantiate({"Total",
                                         [&](engine::Entity& e) {
                                           ScoreTotal& made = e.AddComponent<ScoreTotal>();
                                           made.text = &e.AddComponent<engine::Text>();
                                           made.counters = {&distance, &coins};
                                         }})
                           .GetComponent<ScoreTotal>();
  EXPECT_EQ(total.text->text, "0");

  distance.AddScore(10.4f);
  EXPECT_EQ(total.text->text, "10");
  EXPECT_EQ(label->text, "10") << "the distance counter keeps its own label";
  // One unit at five points takes the sum from 10.4 to 15.4, shown as 15. The total adds the
  // unrounded scores, not the numbers on the labels.
  Touch<Coin>(1);
  EXPECT_EQ(total.text->text, "15");
  EXPECT_FLOAT_EQ(total.GetScore(), 15.4f);
  EXPECT_FLOAT_EQ(ScoreManager::Total(total.counters), 15.4f);

  // A frame runs before the total is read again, so that the removal has gone through. The coins
  // reference must not be used after that, though the total still had it in its list.
  runtime.Destroy(coins.GetEntity());
  runtime.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(total.GetScore(), distance.GetScore()) << "a counter gone counts nothing";
}

}  // namespace
}  // namespace game
