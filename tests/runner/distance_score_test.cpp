/*
 * Checks how the distance run turns into milestones, a multiplier and a score. A test moves the
 * follower along z and steps one frame, in which the tracker measures the distance and the score
 * manager adds the new metres and updates its labels. Passing a milestone raises the multiplier
 * for later frames, while a change of health, heard through an event, sets it back to 1 and starts
 * the milestones again from the current distance.
 */
#include <gtest/gtest.h>
#include "case_name.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "runner/distance_score_manager.h"
#include "runner/distance_tracker.h"
#include "runner/health.h"

namespace game {
namespace {

// The runner's health, a tracker with the default ladder on an entity the test moves along z,
// and the distance score with both labels.
class DistanceScoreTest : public ::testing::Test {
 protected:
  // The order matters: the tracker's set-up takes the health pointer and the score's set-up takes
  // the tracker pointer, so each must exist before the next entity is made.
  DistanceScoreTest() {
    engine::Entity& runner = runtime.CreateEntity("Runner");
    health = &runner.AddComponent<Health>();
    follower = &runtime.Instantiate({"Follower", [&](engine::Entity& e) {
                                       e.GetTransform().SetPosition({0, 0, START_Z});
                                       tracker = &e.AddComponent<DistanceTracker>();
                                       tracker->health = health;
                                     }});
    runtime.Instantiate({"Labels", [&](engine::Entity& e) {
                           scoreLabel = &e.AddComponent<engine::Text>();
                           multiplierLabel =
                               &e.CreateChild("Multiplier").AddComponent<engine::Text>();
                           score = &e.AddComponent<DistanceScoreManager>();
                           score->tracker = tracker;
                           score->text = scoreLabel;
                           score->multiplierText = multiplierLabel;
                         }});
  }

  // One frame with the tracker this many metres from where it started.
  void At(float metres) {
    // Metres are converted to world units with the tracker's own scale, so the tests hold whatever
    // that scale is.
    follower->GetTransform().SetPosition({0, 0, START_Z + metres * tracker->scaleToMetres});
    runtime.Step(1.f / 60);
  }

  // Not zero, so a distance measured from the world origin instead of the starting point would
  // fail the tests.
  static constexpr float START_Z = 7;
  engine::Runtime runtime;
  engine::LogCapture log;
  Health* health = nullptr;
  engine::Entity* follower = nullptr;
  DistanceTracker* tracker = nullptr;
  engine::Text* scoreLabel = nullptr;
  engine::Text* multiplierLabel = nullptr;
  DistanceScoreManager* score = nullptr;
};

TEST_F(DistanceScoreTest, TheDefaultLadderHasRungsAt500And1750And6125) {
  EXPECT_FLOAT_EQ(tracker->nextMilestone, 500);
  EXPECT_FLOAT_EQ(tracker->GetNextMilestone(0, 0), 500);
  // Each rung is 3.5 times the one before: 500, 1750, 6125, then 21437.5 in the runs below.
  EXPECT_FLOAT_EQ(tracker->GetNextMilestone(1, 0), 1750);
  EXPECT_FLOAT_EQ(tracker->GetNextMilestone(2, 0), 6125);
  // The second argument is added to the rung: 1750 + 100.
  EXPECT_FLOAT_EQ(tracker->GetNextMilestone(1, 100), 1850);
}

// A frame's distance, and what the labels and the tracker say after it.
struct Frame {
  float metres;
  std::string multiplier;
  float nextMilestone;
};

struct LadderCase {
  const char* name;
  friend void PrintTo(const LadderCase& c, std::ostream* out) { *out << c.name; }
  float damageAt;  // below 0: no damage
  std::vector<Frame> frames;
};

class DistanceLadderTest : public DistanceScoreTest,
                           public ::testing::WithParamInterface<LadderCase> {};

TEST_P(DistanceLadderTest, MilestonesRaiseTheMultiplierAndHealthChangesStartThemAgain) {
  const LadderCase& c = GetParam();
  if (c.damageAt >= 0) {
    // The frame comes before the health change because the reset counts from the distance already
    // tracked: 1000 metres puts the next milestone at 1500.
    At(c.damageAt);
    health->SetHealth(2, 0);
  }
  for (size_t i = 0; i < c.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i) + " at " + std::to_string(c.frames[i].metres));
    At(c.frames[i].metres);
    EXPECT_EQ(multiplierLabel->text, c.frames[i].multiplier);
    EXPECT_FLOAT_EQ(tracker->nextMilestone, c.frames[i].nextMilestone);
  }
}

// A milestone counts only once the distance exceeds it, so exactly 500 or 1750 metres changes
// nothing, and the label stays empty until the first change. The reset's offset applies to one
// rung only: after damage at 1000 the runner passes 1000 + 500 = 1500, and the next milestone is
// the plain 1750, not 2750.
INSTANTIATE_TEST_SUITE_P(
    Runs, DistanceLadderTest,
    ::testing::Values(
        LadderCase{"NoDamage",
                   -1,
                   {{500, "", 500},
                    {500.5f, "x2", 1750},
                    {1750, "x2", 1750},
                    {1751, "x3", 6125},
                    {6126, "x4", 21437.5f}}},
        LadderCase{"DamageAt1000",
                   1000,
                   {{1000, "x1", 1500},
                    {1501, "x2", 1750},
                    {1751, "x3", 6125},
                    {6125, "x3", 6125},
                    {6126, "x4", 21437.5f}}},
        // The rung after the reset's lies behind: one more milestone a frame until one is ahead.
        LadderCase{
            "DamageAt3000",
            3000,
            {{3000, "x1", 3500}, {3501, "x2", 1750}, {3501, "x3", 6125}, {3501, "x3", 6125}}}),
    CaseName());

TEST_F(DistanceScoreTest, TheFrameThatPassesAMilestoneStillScoresAtTheOldMultiplier) {
  // 400 + 200 + 2 * 100 = 800. If the frame that reaches 600 already used the new multiplier, the
  // score would be 1000.
  At(400);
  At(600);  // 200 at x1, then x2
  At(700);  // 100 at x2
  EXPECT_FLOAT_EQ(tracker->GetDistance(), 700);
  EXPECT_FLOAT_EQ(score->GetScore(), 800);
  EXPECT_EQ(scoreLabel->text, "800");
}

TEST_F(DistanceScoreTest, EveryHealthChangeResetsTheMilestones) {
  health->SetHealth(3, 0);
  At(600);
  ASSERT_EQ(tracker->milestonesHit, 1);
  std::vector<float> resets;
  // Subscribed after the first SetHealth, so only the two changes below are recorded. The hit at
  // 600 gives 600 + 500 = 1100 and the heal at 700 gives 1200, so healing costs the multiplier
  // just as damage does.
  tracker->OnMilestonesReset.Subscribe(nullptr, [&](float next) { resets.push_back(next); });

  health->DealDamage(1, true);
  At(700);
  health->Heal(1, false);

  EXPECT_EQ(resets, (std::vector<float>{1100, 1200}));
  EXPECT_EQ(tracker->milestonesHit, 0);
  EXPECT_EQ(score->multiplier, 1);
}

TEST_F(DistanceScoreTest, ADisabledTrackerNoLongerHearsTheHealth) {
  At(600);
  tracker->SetEnabled(false);
  // With the tracker enabled this would reset the count to 0 and the label to x1; here both stay
  // as the frame at 600 left them.
  health->SetHealth(1, 0);
  EXPECT_EQ(tracker->milestonesHit, 1);
  EXPECT_EQ(multiplierLabel->text, "x2");
}

}  // namespace
}  // namespace game
