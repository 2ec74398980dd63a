/*
 * Checks the collection goal on its own: what Init resets, announces and subscribes, which touches
 * raise its count, and what is left once its scene or the goal itself is gone. Touches go through
 * the static interaction broadcast, so a goal hears them only after Init. Each counted pickup
 * publishes the amount still needed, and the fixture keeps those values and the completions in
 * order.
 */
#include "goals/collection_requirement.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "engine/audio.h"
#include "goal_rig.h"
#include "pickups/collectable_spawner.h"

namespace game::testing {
namespace {

// The goal asks for three gems. It is built by the base rig, whose templates and goal lists are
// constructed before this class's own members.
class CollectionRequirementTest : public GoalRig {
 protected:
  CollectionRequirementTest() {
    // Subscribed before any test calls Init, so the value Init publishes is the first entry in
    // updates.
    goal.OnRequirementUpdated.Subscribe(nullptr, [this](float v) { updates.push_back(v); });
    goal.OnRequirementCompleted.Subscribe(nullptr, [this] { ++completions; });
  }
  CollectionRequirement& goal = CollectionGoal("gems", 3, gem);
  std::vector<float> updates;
  int completions = 0;
};

TEST_F(CollectionRequirementTest, InitResetsLastRunsProgressAndSaysWhatIsNeeded) {
  // Leftovers of an earlier run: had the 7 survived, the goal would open at or past its target of
  // 3 and count as complete.
  goal.startValue = 4;
  goal.currentValue = 7;
  goal.Init();
  EXPECT_EQ(goal.startValue, 0);
  EXPECT_EQ(goal.currentValue, 0);
  EXPECT_EQ(goal.GetRequiredValue(), 3);
  EXPECT_EQ(goal.GetCollectableId(), "gem");
  EXPECT_EQ(updates, std::vector<float>{3});
  EXPECT_FALSE(goal.IsComplete());
  EXPECT_FALSE(goal.IsSuccess());
}

// Only a level pickup of the goal's own id counts, one each whatever its value.
TEST_F(CollectionRequirementTest, CountsOnlyLevelPickupsOfItsId) {
  goal.Init();
  Touch("key");
  engine::Entity& plain = runtime.CreateEntity("PlainGem");
  // Put to sleep before the component is added, so only the goal reacts to the raise.
  plain.SetActive(false);
  Collectable& notLevel = plain.AddComponent<Collectable>();
  notLevel.id = "gem";
  Interactable::OnInterract.Raise(notLevel, *runner);
  EXPECT_EQ(goal.currentValue, 0);

  engine::Entity& valuable = runtime.CreateEntity("BigGem");
  valuable.SetActive(false);
  LevelCollectable& big = valuable.AddComponent<LevelCollectable>();
  big.id = "gem";
  big.value = 5;
  Interactable::OnInterract.Raise(big, *runner);
  EXPECT_EQ(goal.currentValue, 1);
  // Init published 3 and the big gem 2; the key and the plain gem published nothing.
  EXPECT_EQ(updates, (std::vector<float>{3, 2}));
}

// The published value is the amount minus the count and is not clamped: the fourth gem gives 3 - 4
// = -1 and raises completion once more, so listeners must cope with repeats.
TEST_F(CollectionRequirementTest, CompletesAtTheTargetAndAgainWithEveryPickupPastIt) {
  goal.Init();
  Touch("gem");
  Touch("gem");
  EXPECT_EQ(completions, 0);
  Touch("gem");
  EXPECT_TRUE(goal.IsComplete());
  EXPECT_TRUE(goal.IsSuccess());
  EXPECT_EQ(completions, 1);
  Touch("gem");
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(updates, (std::vector<float>{3, 2, 1, 0, -1}));
}

TEST_F(CollectionRequirementTest, APickupThatCountsAsksForTheGoalSound) {
  engine::Entity& speaker = runtime.CreateEntity("Sound");
  auto& source = speaker.AddComponent<engine::AudioSource>();
  auto& sound = speaker.AddComponent<SoundManager>();
  sound.sfxSource = &source;
  sound.collectSounds = {engine::AudioClip::Create("chime", 100, std::vector<int16_t>(10, 1))};
  goal.Init();
  Touch("key");
  EXPECT_TRUE(engine::Audio::Get().History().empty());
  Touch("gem");
  ASSERT_EQ(engine::Audio::Get().History().size(), 1u);
  EXPECT_EQ(engine::Audio::Get().History()[0].clip->Name(), "chime");
}

TEST_F(CollectionRequirementTest, HasTheLevelsSpawnerLayItsPickup) {
  CollectableSpawner& spawner = runtime.CreateEntity("Spawner").AddComponent<CollectableSpawner>();
  // An entry already in the spawner, with values unlike the goal's, shows that Init appends
  // instead of overwriting.
  spawner.collectableSpawnChances.push_back({.afterAmountOfCube = 9, .max = 2, .lastSpawn = 4});
  goal.spawnInterval = 12;
  goal.active = false;
  goal.Init();
  ASSERT_EQ(spawner.collectableSpawnChances.size(), 2u);
  const CollectableSpawnChance& added = spawner.collectableSpawnChances[1];
  EXPECT_EQ(added.collectableToSpawn, &gem);
  // The goal's spawnInterval becomes the spacing, its amount of 3 the maximum, and its active flag
  // is carried over; the running counters start at zero.
  EXPECT_EQ(added.afterAmountOfCube, 12);
  EXPECT_EQ(added.max, 3);
  EXPECT_FALSE(added.active);
  EXPECT_EQ(added.lastSpawn, 0);
  EXPECT_EQ(added.collected, 0);
  EXPECT_EQ(added.activeAmount, 0);
}

// A goal asset is initialised again for each run. A second subscription left beside the first
// would make one touch count as 2.
TEST_F(CollectionRequirementTest, ServingManyRunsItHearsEachPickupOnce) {
  goal.Init();
  goal.Init();
  Touch("gem");
  EXPECT_EQ(goal.currentValue, 1);
}

TEST_F(CollectionRequirementTest, WithoutAPickupTemplateNothingCounts) {
  goal.collectable = nullptr;
  goal.Init();
  Touch("");
  Touch("gem");
  EXPECT_EQ(goal.currentValue, 0);
}

// The learning copy of the pickup never wakes, so it never hears touches itself.
TEST_F(CollectionRequirementTest, LearningThePickupIdLeavesNoPickupBehind) {
  const int before = runtime.EntityCount();
  goal.Init();
  runtime.Step(1.f / 60);
  EXPECT_EQ(runtime.EntityCount(), before);
  EXPECT_EQ(Interactable::OnInterract.Count(), 1);  // the goal alone
}

TEST_F(CollectionRequirementTest, StopsCountingWhenItsSceneIsUnloaded) {
  runtime.Scenes().SetBuildList({{"Run", [](engine::Scene&) {}}, {"Map", [](engine::Scene&) {}}});
  goal.Init();
  runtime.Scenes().LoadScene("Map");
  runtime.Step(1.f / 60);
  // The old runner belonged to the unloaded scene, and Touch dereferences this pointer.
  runner = &runtime.CreateEntity("Runner");
  Touch("gem");
  EXPECT_EQ(goal.currentValue, 0);
}

TEST(CollectionRequirementLifetime, AGoalDroppedWhileTheGameRunsLeavesNoCallback) {
  engine::Runtime runtime;
  engine::EntityTemplate gem = PickupTemplate("gem");
  {
    // The inner scope destroys the goal while the runtime is still alive; the template stays
    // outside because the goal keeps a pointer to it.
    CollectionRequirement goal;
    goal.collectable = &gem;
    goal.amount = 1;
    goal.Init();
  }
  EXPECT_EQ(Interactable::OnInterract.Count(), 0);
  engine::Entity& entity = runtime.CreateEntity("Gem");
  entity.SetActive(false);
  LevelCollectable& pickup = entity.AddComponent<LevelCollectable>();
  pickup.id = "gem";
  Interactable::OnInterract.Raise(pickup, entity);  // must not reach the dropped goal
}

}  // namespace
}  // namespace game::testing
