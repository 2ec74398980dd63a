/*
 * Checks in both directions the values a designer can set in the content files. Unacceptable
 * values are put into a copy of the shipped content, and the load must refuse them with the file,
 * the place and the reason. Acceptable ones are put in the same way, a run level is built from the
 * copy, and the objects behind it must show them. Both kinds go through Apply, which edits one
 * field of one file on disk, so the edits have to come before the load. The cases are tables of
 * data, with a small check function where a value has to be looked up in the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "case_name.h"
#include "content/game_content.h"
#include "content_copy.h"
#include "engine/runtime.h"
#include "goals/collection_requirement.h"
#include "goals/level_finished.h"
#include "goals/requirement_controller.h"
#include "pickups/collectable.h"
#include "pickups/collectable_spawner.h"
#include "progression/xp_manager.h"
#include "runner/collectable_score_manager.h"
#include "runner/distance_tracker.h"
#include "runner/health.h"
#include "runner/input_controller.h"
#include "shipped_run.h"
#include "track/settings.h"
#include "ui/notification_handler.h"

namespace content {
namespace {

// One change to a file of a content copy: the value (JSON text) put at a JSON pointer, or the
// field removed when there is no value.
struct Change {
  const char* file;
  // Array indices count from 0 and follow the order of the shipped file, so reordering a list
  // there makes the pointer name another entry.
  const char* pointer;
  // Parsed before it is stored, so a string needs quotes of its own inside the literal: "\"gold\""
  // stores a string, while "gold" would fail to parse.
  const char* value;
};

// Reads and rewrites the whole file on each call, so several changes to one file add up, as the
// three milestone values do.
void Apply(ContentCopy& copy, const Change& change) {
  const std::filesystem::path path = copy.Folder() / change.file;
  nlohmann::json document = nlohmann::json::parse(std::ifstream(path));
  const nlohmann::json::json_pointer at(change.pointer);
  if (change.value) {
    // Assigning through a pointer creates a field that is not there yet, which is how
    // /health/maxHearts gets into the file to be refused as unknown.
    document[at] = nlohmann::json::parse(change.value);
  } else {
    // The field is erased by name from the object that holds it: for /coinsToRestart the parent is
    // the document itself. Erasing by name throws on an array, so a removal cannot end in an
    // index.
    document[at.parent_pointer()].erase(at.back());
  }
  copy.Write(change.file, document.dump(2));
}

struct Refusal {
  // Becomes part of the test's name through CaseName, so it must be unique within its table and
  // hold only letters, digits and underscores.
  const char* name;
  Change change;
  const char* message;  // the line the designer is shown
};

class RefusedValueTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedValueTest, IsRefusedWithItsPlace) {
  engine::Runtime runtime;
  ContentCopy copy("designer-values");
  Apply(copy, GetParam().change);
  // LoadError gives the first problem found, or "loaded", which contains no expected message.
  // Looking for a part of the text lets a case stop short of the end, as
  // UnknownNotificationPosition does after TopCenter although BottomRight is accepted further
  // down.
  EXPECT_THAT(copy.LoadError(), ::testing::HasSubstr(GetParam().message));
}

// The wording carries the bound: "above 0" refuses 0 itself, "at least 0" lets it pass. In the two
// cap cases the place reported is not the field that was changed: lowering maxHealth to 2 clashes
// with the startHealth of preset 0, and the problem is told there. Both need the shipped preset 0
// to start above the lowered cap.
INSTANTIATE_TEST_SUITE_P(
    RunRules, RefusedValueTest,
    ::testing::Values(
        Refusal{"MissingContinuePrice",
                {"difficulties.json", "/coinsToRestart", nullptr},
                "difficulties.json: the field \"coinsToRestart\" is missing"},
        Refusal{"NegativeContinuePrice",
                {"difficulties.json", "/coinsToRestart", "-1"},
                "difficulties.json at /coinsToRestart: expected a whole number of at least 0, "
                "found -1"},
        Refusal{"FractionalContinuePrice",
                {"difficulties.json", "/coinsToRestart", "2.5"},
                "difficulties.json at /coinsToRestart: expected a whole number, found 2.5"},
        Refusal{"NoHealthToHealTo",
                {"difficulties.json", "/health/maxHealth", "0"},
                "difficulties.json at /health/maxHealth: expected a whole number of at least 1, "
                "found 0"},
        Refusal{"HealthCapBelowAPresetsStart",
                {"difficulties.json", "/health/maxHealth", "2"},
                "difficulties.json at /presets/0/playerSettings/startHealth: above the health cap "
                "maxHealth (2)"},
        Refusal{"ShieldCapBelowAPresetsStart",
                {"difficulties.json", "/health/maxShields", "0"},
                "difficulties.json at /presets/0/playerSettings/startShield: shields run from 0 "
                "to the cap maxShields (0)"},
        Refusal{"UnknownHealthField",
                {"difficulties.json", "/health/maxHearts", "3"},
                "difficulties.json at /health: unknown field \"maxHearts\""},
        Refusal{"NegativeSwipeDistance",
                {"difficulties.json", "/inputController/swipeDetectionDistance", "-1"},
                "difficulties.json at /inputController/swipeDetectionDistance: expected a number "
                "of at least 0, found -1"},
        Refusal{"DoubleClickTimeAsText",
                {"difficulties.json", "/inputController/doubleClickTime", "\"half\""},
                "difficulties.json at /inputController/doubleClickTime: expected a number, found "
                "string"},
        Refusal{"NoUnitsPerMetre",
                {"difficulties.json", "/distanceTracker/scaleToMetres", "0"},
                "difficulties.json at /distanceTracker/scaleToMetres: expected a number above 0, "
                "found 0"},
        Refusal{"FirstMilestoneAtTheStart",
                {"difficulties.json", "/distanceTracker/milestoneBase", "0"},
                "difficulties.json at /distanceTracker/milestoneBase: expected a number above 0, "
                "found 0"},
        Refusal{"ShrinkingMilestones",
                {"difficulties.json", "/distanceTracker/nextMilestoneIncrease", "-10"},
                "difficulties.json at /distanceTracker/nextMilestoneIncrease: expected a number of "
                "at least 0, found -10"},
        Refusal{"NegativeAdContinues",
                {"difficulties.json", "/levelFinished/maxAds", "-1"},
                "difficulties.json at /levelFinished/maxAds: expected a whole number of at least "
                "0, found -1"},
        Refusal{"LevelRewardOfNoItem",
                {"difficulties.json", "/levelFinished/levelCompleteReward", "\"gold\""},
                "difficulties.json at /levelFinished/levelCompleteReward: no item has the key "
                "\"gold\""},
        Refusal{"LevelRewardTakingItems",
                {"difficulties.json", "/levelFinished/rewardAmount", "-2"},
                "difficulties.json at /levelFinished/rewardAmount: expected a whole number of at "
                "least 0, found -2"}),
    game::CaseName());

// A second table for the same test, its names told apart by the prefix Elsewhere. The field active
// appears twice for two reasons: goal 0 may have it, so only its type is wrong, while goal 4 may
// not, so even a proper true is refused as unknown.
INSTANTIATE_TEST_SUITE_P(
    Elsewhere, RefusedValueTest,
    ::testing::Values(
        Refusal{"NoBaseXP",
                {"items.json", "/xpManager/baseXP", "0"},
                "items.json at /xpManager/baseXP: expected a number above 0, found 0"},
        Refusal{"XPCurveThatStopsRising",
                {"items.json", "/xpManager/increase", "0.9"},
                "items.json at /xpManager/increase: expected a number of at least 1, found 0.9"},
        Refusal{"LevelupRewardOfNoItem",
                {"items.json", "/xpManager/levelupReward", "\"gem\""},
                "items.json at /xpManager/levelupReward: no item has the key \"gem\""},
        Refusal{"MissingXPCurve",
                {"items.json", "/xpManager", nullptr},
                "items.json: the field \"xpManager\" is missing"},
        Refusal{"MagnetThatDoesNotPull",
                {"powerups.json", "/magnet/speed", "0"},
                "powerups.json at /magnet/speed: expected a number above 0, found 0"},
        Refusal{"MagnetLettingGoAtOnce",
                {"powerups.json", "/magnet/unfollowAfter", "0"},
                "powerups.json at /magnet/unfollowAfter: expected a number above 0, found 0"},
        Refusal{"NotificationGoneAtOnce",
                {"ui.json", "/notificationHandler/duration", "0"},
                "ui.json at /notificationHandler/duration: expected a number above 0, found 0"},
        Refusal{"UnknownNotificationAnimation",
                {"ui.json", "/notificationHandler/type", "\"Bounce\""},
                "ui.json at /notificationHandler/type: \"Bounce\" is none of Pop, Fade, Shake, "
                "SlideFromLeft, SlideFromRight, SlideFromTop, SlideFromBottom"},
        Refusal{"UnknownNotificationPosition",
                {"ui.json", "/notificationHandler/position", "\"Top\""},
                "ui.json at /notificationHandler/position: \"Top\" is none of TopLeft, TopCenter"},
        Refusal{"GoalRewardOfNoItem",
                {"goals.json", "/goals/0/reward", R"({"item": "gem", "amount": 1})"},
                "goals.json at /goals/0/reward/item: no item has the key \"gem\""},
        Refusal{"GoalRewardOfNothing",
                {"goals.json", "/goals/0/reward", R"({"item": "coin", "amount": 0})"},
                "goals.json at /goals/0/reward/amount: expected a whole number of at least 1, "
                "found 0"},
        Refusal{"GoalActiveAsText",
                {"goals.json", "/goals/0/active", "\"yes\""},
                "goals.json at /goals/0/active: expected true or false, found string"},
        Refusal{"SwipeGoalWithASpawnEntry",
                {"goals.json", "/goals/4/active", "true"},
                "goals.json at /goals/4: unknown field \"active\""},
        Refusal{"NegativeGoalScore",
                {"goals.json", "/goals/0/score", "-5"},
                "goals.json at /goals/0/score: expected a number of at least 0, found -5"}),
    game::CaseName());

// A value changed in a copy of the content, seen where the built run level uses it.
struct Landing {
  const char* name;
  // Applied in order before the load. A value has to differ from the shipped one, or its check
  // would pass without showing that the change arrived.
  std::vector<Change> changes;
  // Gets the loaded content as well as the runtime, to look up the items and pickups that keys in
  // the files stand for. A failed ASSERT leaves only this function, so the call has to stay the
  // last step of the test.
  std::function<void(const GameContent&, engine::Runtime&)> check;
};

// The copy is a member of the derived class, so it is made after the ShippedRun base and its
// folder is removed before that base is torn down.
class ValueInRunTest : public ShippedRun, public ::testing::WithParamInterface<Landing> {
 protected:
  ContentCopy copy{"designer-values"};
};

TEST_P(ValueInRunTest, ReachesTheComponentsOfTheBuiltRun) {
  // The order matters: the content is read from the folder and the level is then built, so a
  // change written any later would not be seen.
  for (const Change& change : GetParam().changes) Apply(copy, change);
  LoadContent(1, copy.Folder());
  LoadRun();
  GetParam().check(*content, runtime);
}

INSTANTIATE_TEST_SUITE_P(
    Families, ValueInRunTest,
    ::testing::Values(
        Landing{"ContinueAndLevelReward",
                {{"difficulties.json", "/coinsToRestart", "700"},
                 {"difficulties.json", "/levelFinished/maxAds", "1"},
                 {"difficulties.json", "/levelFinished/levelCompleteReward", "\"coin\""},
                 {"difficulties.json", "/levelFinished/rewardAmount", "4"}},
                [](const GameContent& content, engine::Runtime& runtime) {
                  // The asserts on pointers end the check before a missing object is dereferenced.
                  ASSERT_NE(game::Settings::Instance(), nullptr);
                  EXPECT_EQ(game::Settings::Instance()->GetCoinsToRestart(), 700);
                  auto* finished = runtime.FindComponent<game::LevelFinished>();
                  ASSERT_NE(finished, nullptr);
                  EXPECT_EQ(finished->maxAds, 1);
                  // The file holds only the key as text; the component must hold the item itself,
                  // the one FindItem returns for that key.
                  EXPECT_EQ(finished->levelCompleteReward, content.FindItem("coin"));
                  EXPECT_EQ(finished->rewardAmount, 4);
                }},
        Landing{"HealthCaps",
                {{"difficulties.json", "/health/maxHealth", "5"},
                 {"difficulties.json", "/health/maxShields", "4"}},
                [](const GameContent&, engine::Runtime& runtime) {
                  // New caps must not lie below a preset's starting values, or the load refuses
                  // them, as HealthCapBelowAPresetsStart shows, and no run is built.
                  auto* health = runtime.FindComponent<game::Health>();
                  ASSERT_NE(health, nullptr);
                  EXPECT_EQ(health->maxHealth, 5);
                  EXPECT_EQ(health->maxShields, 4);
                }},
        Landing{"InputThresholds",
                {{"difficulties.json", "/inputController/swipeDetectionDistance", "33"},
                 {"difficulties.json", "/inputController/doubleClickTime", "0.25"}},
                [](const GameContent&, engine::Runtime& runtime) {
                  auto* input = runtime.FindComponent<game::InputController>();
                  ASSERT_NE(input, nullptr);
                  EXPECT_EQ(input->swipeDetectionDistance, 33);
                  // 0.25 is exact in binary, as are the 2.5 and 1.5 further down, so these can be
                  // compared for equality without a tolerance.
                  EXPECT_EQ(input->doubleClickTime, 0.25f);
                }},
        Landing{"Milestones",
                {{"difficulties.json", "/distanceTracker/scaleToMetres", "3"},
                 {"difficulties.json", "/distanceTracker/milestoneBase", "120"},
                 {"difficulties.json", "/distanceTracker/nextMilestoneIncrease", "50"}},
                [](const GameContent&, engine::Runtime& runtime) {
                  auto* tracker = runtime.FindComponent<game::DistanceTracker>();
                  ASSERT_NE(tracker, nullptr);
                  EXPECT_EQ(tracker->scaleToMetres, 3);
                  // The first rung, 120 grown by half, is where the run's ladder starts.
                  EXPECT_EQ(tracker->nextMilestone, 180);
                }},
        Landing{
            "MagnetFlight",
            {{"powerups.json", "/magnet/speed", "12"},
             {"powerups.json", "/magnet/unfollowAfter", "2.5"}},
            [](const GameContent& content, engine::Runtime& runtime) {
              // The magnet's values stand in powerups.json but end up on the pickups, so several
              // kinds are tried. They are made here from their templates, so the check does not
              // depend on what the track happens to hold.
              for (const char* id : {"coin", "heart", "gem_blue"}) {
                auto* pickup =
                    runtime.Instantiate(*content.FindPickup(id)).GetComponent<game::Collectable>();
                ASSERT_NE(pickup, nullptr) << id;
                EXPECT_EQ(pickup->speed, 12) << id;
                EXPECT_EQ(pickup->unfollowAfter, 2.5f) << id;
              }
            }},
        Landing{"ExperienceCurve",
                {{"items.json", "/xpManager/baseXP", "500"},
                 {"items.json", "/xpManager/increase", "1.5"},
                 {"items.json", "/xpManager/levelupReward", "\"coin\""}},
                [](const GameContent& content, engine::Runtime&) {
                  game::XPManager* experience = game::XPManager::Instance();
                  ASSERT_NE(experience, nullptr);
                  // The base of 500 and the next step, 500 * 1.5 = 750, are both needed for level
                  // 1, 1250 together, so this one number depends on both changed values.
                  EXPECT_EQ(experience->XPNeededForLevel(1), 500 + 750);
                  EXPECT_EQ(experience->levelupReward, content.FindItem("coin"));
                }},
        Landing{"NotificationLaunch",
                {{"ui.json", "/notificationHandler/duration", "1.5"},
                 {"ui.json", "/notificationHandler/type", "\"Fade\""},
                 {"ui.json", "/notificationHandler/position", "\"BottomRight\""}},
                [](const GameContent&, engine::Runtime&) {
                  game::NotificationHandler* notes = game::NotificationHandler::Instance();
                  ASSERT_NE(notes, nullptr);
                  // The settings are read from the shown widget and not from the handler, so a
                  // message has to be shown first.
                  notes->ShowInfo("Title|Message");
                  platform::NotificationWidget* shown = notes->Notification();
                  ASSERT_NE(shown, nullptr);
                  EXPECT_EQ(shown->Duration(), 1.5f);
                  EXPECT_EQ(shown->Animation(), platform::NotificationAnimation::Fade);
                  EXPECT_EQ(shown->Position(), platform::NotificationPosition::BottomRight);
                }},
        Landing{"GoalRewardAndSpawnEntry",
                {{"goals.json", "/goals/0/reward", R"({"item": "coin", "amount": 50})"},
                 {"goals.json", "/goals/0/active", "false"},
                 {"goals.json", "/goals/1/active", "false"},
                 {"goals.json", "/goals/2/active", "false"},
                 {"goals.json", "/goals/3/active", "false"}},
                [](const GameContent& content, engine::Runtime& runtime) {
                  // The change goes to goal 0 and the check looks the goal up by id, so
                  // blue_gems_few has to stay first in goals.json. The file gives just a key and
                  // an amount; the sprite expected is the icon of the item with that key.
                  EXPECT_EQ(
                      content.FindGoal("blue_gems_few")->reward,
                      (game::RewardAmount{
                          .name = "coin", .sprite = content.FindItem("coin")->icon, .amount = 50}));
                  // Whichever collection goals the run drew, their pickups are never laid.
                  std::vector<const engine::EntityTemplate*> goalPickups;
                  // The run draws its goals, so the pickups are gathered from those it holds
                  // instead of being named here.
                  for (game::Requirement* goal :
                       game::RequirementController::Instance()->GetRequirements()) {
                    // The cast gives null for goals of another kind, which have no pickup to
                    // collect here.
                    if (auto* collection = dynamic_cast<game::CollectionRequirement*>(goal)) {
                      goalPickups.push_back(collection->collectable);
                    }
                  }
                  // With no collection goal drawn, the loop below would match nothing and 0 would
                  // equal 0, so the check would pass without testing anything.
                  ASSERT_FALSE(goalPickups.empty());
                  int entries = 0;
                  for (const game::CollectableSpawnChance& chance :
                       runtime.FindComponent<game::CollectableSpawner>()->GetSpawnChances()) {
                    // Entries for pickups that no drawn goal asks for are passed over, as this
                    // check says nothing about their active flag.
                    if (std::ranges::find(goalPickups, chance.collectableToSpawn) ==
                        goalPickups.end()) {
                      continue;
                    }
                    ++entries;
                    // A goal pickup that is switched off still has its entry in the list, with
                    // active false; the count below would notice one left out.
                    EXPECT_FALSE(chance.active);
                  }
                  // Expects as many entries as collection goals drawn: with distinct pickups,
                  // fewer would mean one is missing from the spawner and more that one was entered
                  // twice.
                  EXPECT_EQ(entries, static_cast<int>(goalPickups.size()));
                }},
        Landing{"PickupScore",
                {{"pickups.json", "/pickups/0/score", "7"}},
                [](const GameContent& content, engine::Runtime& runtime) {
                  int counters = 0;
                  for (auto* counter : runtime.FindComponents<game::CollectableScoreManager>()) {
                    // Counters of other pickups have scores of their own; the coin's is recognised
                    // by the template it subscribes to.
                    if (counter->subscribeToInteractable != content.FindPickup("coin")) continue;
                    ++counters;
                    // The 7 was written to /pickups/0, so coin has to stay the first entry of
                    // pickups.json.
                    EXPECT_EQ(counter->pointsPerValue, 7);
                  }
                  // Fails if no counter listens for coins, when the loop would have compared
                  // nothing, and also if two do, which could score a coin twice.
                  EXPECT_EQ(counters, 1);
                }}),
    game::CaseName());

}  // namespace
}  // namespace content
