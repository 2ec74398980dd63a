/*
 * Runs a whole track scene through its controller: laying the first stretch, pooling and reusing
 * cubes, warming the pool, resuming a run and drawing settings for the next level. Build creates
 * the scene and the first Frame lays the cubes, so the recipe is changed before Build and the
 * controller's own fields after it. PassNextCube plays one cube being left, which can lay another
 * ahead and, half a second later, pools the old one. The counts differ: laid holds the cubes on
 * the track, created counts cubes newly made, and CUBES_SPAWNED counts each laying, reused cubes
 * included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "core/time_controller.h"
#include "engine/math/quaternion.h"
#include "engine/render_settings.h"
#include "support/logged_errors.h"
#include "track_scene.h"

namespace game::testing {
namespace {

struct StretchCase {
  const char* name;
  int saveCubes;
  int minimumActiveCubes;
  int sectionCubes;  // 0: a single-cube template; -1: a template without cubes
  int expectedCubes;
  int expectedFallBacks;
  bool expectedStop;
};

class FirstStretchTest : public TrackScene, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(FirstStretchTest, LaysFallBackCubesThenDrawsUntilTheMinimum) {
  const StretchCase& c = GetParam();
  // The recipe stores only a pointer to this template, so it has to stay in scope until the checks
  // are done. With a sectionCubes of 0 it goes unused and the recipe keeps its own single-cube
  // entry.
  const engine::EntityTemplate section = c.sectionCubes < 0
                                             ? engine::EntityTemplate{"Nothing", nullptr}
                                             : SectionTemplate("Section", c.sectionCubes);
  recipe.saveCubes = c.saveCubes;
  recipe.minimumActiveCubes = c.minimumActiveCubes;
  if (c.sectionCubes != 0) recipe.spawnableCubes[0].cubesToSpawn = &section;
  // Created only for the stopping case, so the others do not announce an error they should not
  // log, and before the frame that logs it.
  std::optional<testing_support::ExpectErrors> stopping;  // the stop is an error
  if (c.expectedStop) stopping.emplace();
  Build();
  Frame();
  EXPECT_EQ(LevelController::CUBES_SPAWNED, c.expectedCubes);
  EXPECT_EQ(static_cast<int>(laid.size()), c.expectedCubes);
  EXPECT_EQ(CountNamed("Plain"), c.expectedFallBacks);
  for (int i = 0; i < c.expectedFallBacks; ++i) {
    EXPECT_EQ(laid[static_cast<size_t>(i)]->GetEntity().name, "Plain");
  }
  EXPECT_EQ(log.ContainsText("First stretch stopped after 100 draws"), c.expectedStop);
}

// Defaults: 6 fall-backs, then 4 draws reach 10. With 12 save cubes the minimum caps the
// fall-backs at 10 and nothing is drawn. Sections of 3 go from 6 to 9, still under 10, so a
// further one is laid whole and the stretch ends at 12. A template without cubes leaves the count
// at 6, and the limit of 100 draws ends the loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStretchTest,
    ::testing::Values(StretchCase{"Defaults", 6, 10, 0, 10, 6, false},
                      StretchCase{"SaveCubesCoverTheMinimum", 12, 10, 0, 10, 10, false},
                      StretchCase{"SectionsOvershoot", 6, 10, 3, 12, 6, false},
                      StretchCase{"TemplateWithoutCubesStops", 6, 10, -1, 6, 6, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TrackScene, CreationDressesTheSceneInTheStoredStyle) {
  Build();
  // No frame has run yet: level, style and the scene's look are in place once Build returns.
  EXPECT_EQ(controller->GetLevel(), 5);
  EXPECT_EQ(levelLabel->text, "5");
  EXPECT_EQ(controller->GetStyle(), Style::TEMPLE);
  EXPECT_EQ(StyleManager::Instance()->GetActiveStyle(), Style::TEMPLE);
  EXPECT_EQ(background->material, style.background);
  EXPECT_EQ(engine::RenderSettings::Get().skybox, style.skybox);
  EXPECT_EQ(runtime.FindComponent<engine::PostProcessVolume>()->profile, style.profile);
}

TEST_F(TrackScene, SetUpInitialisesTheRunnerAndAnnouncesThePreset) {
  const DifficultySetting* announced = nullptr;
  // Subscribed ahead of Build so that the announcement cannot be missed.
  LevelController::OnDifficultyChanged.Subscribe(
      nullptr, [&](const DifficultySetting& setting) { announced = &setting; });
  Build();
  Frame();
  EXPECT_EQ(announced, &preset);
  EXPECT_FLOAT_EQ(player->speed, 5);
  EXPECT_EQ(health->currentHealth, 3);
  EXPECT_EQ(controller->cubeSize, 2);
}

TEST_F(TrackScene, CubesLieOneCubeSizeApartAndAreNumberedFromZero) {
  Build();
  Frame();
  Frame();  // the random turns are tweens of no duration
  ASSERT_EQ(laid.size(), 10u);
  for (size_t n = 0; n < laid.size(); ++n) {
    const Cube& cube = *laid[n];
    EXPECT_EQ(cube.CubeNumber, static_cast<int>(n));
    // Cube n lies at z = 3 + 2n, so cube 4 is at 11, and the next free spot after ten cubes is 3 +
    // 20 = 23.
    EXPECT_TRUE(engine::Vec3::Approximately(cube.GetTransform().Position(),
                                            {1, 2, 3 + 2.f * static_cast<float>(n)}));
    // A whole number of quarter turns about X.
    bool quarter = false;
    for (int q = 0; q < 4; ++q) {
      quarter |= engine::Quat::Approximately(
          cube.GetTransform().Rotation(), engine::Quat::Euler(90.f * static_cast<float>(q), 0, 0));
    }
    EXPECT_TRUE(quarter) << "cube " << n;
    EXPECT_FALSE(cube.GetCubeRotator()->IsTurning());
  }
  EXPECT_TRUE(engine::Vec3::Approximately(controller->GetNextSpawnPoint(), {1, 2, 23}));
}

TEST_F(TrackScene, NewCubesAreCreatedUnderTheCubeParent) {
  Build();
  Frame();
  EXPECT_EQ(created, 10);
  EXPECT_EQ(cubeParent->ChildCount(), 10);
}

// Pooling: exits, the half-second wait, reuse.
class PoolTest : public TrackScene {
 protected:
  void SetUp() override {
    Build();
    Frame();
  }
};

TEST_F(PoolTest, ALeftCubeIsPooledHalfAGameSecondLater) {
  // The wait is measured in game time: at scale 0.5 the checks fall at 0.9 and 1.1 real seconds,
  // which are 0.45 and 0.55 game seconds, either side of the half second.
  for (float scale : {1.f, 0.5f}) {
    runtime.time.timeScale = scale;
    Cube& cube = *laid.front();
    auto& pickup = *cube.GetEntity().GetComponentInChildren<RecordingInteractable>(true);
    int despawned = 0;
    const engine::SubscriptionId id =
        LevelController::OnCubeDespawned.Subscribe(nullptr, [&](Cube& c) {
          EXPECT_EQ(&c, &cube);
          ++despawned;
        });
    const size_t pooled = controller->GetAvailableCubes().size();
    PassNextCube();
    Seconds(0.45f / scale);
    EXPECT_EQ(controller->GetAvailableCubes().size(), pooled) << "scale " << scale;
    EXPECT_EQ(pickup.disables, 0);
    Seconds(0.1f / scale);
    EXPECT_EQ(controller->GetAvailableCubes().size(), pooled + 1) << "scale " << scale;
    EXPECT_EQ(pickup.disables, 1);
    EXPECT_EQ(despawned, 1);
    // It stays active where it was left.
    EXPECT_TRUE(cube.GetEntity().ActiveInHierarchy());
    // The handler captures this round's locals by reference, so it has to go before they do; the
    // next round's event would otherwise reach a dead counter.
    LevelController::OnCubeDespawned.Unsubscribe(id);
  }
}

TEST_F(PoolTest, EachExitLaysOneCubeWhileTheStretchAheadIsShort) {
  for (int i = 0; i < 5; ++i) PassNextCube();
  EXPECT_EQ(LevelController::CUBES_SPAWNED, 15);
  EXPECT_EQ(controller->GetCubesPassed(), 5);
  EXPECT_EQ(laid.size(), 10u);
}

TEST_F(PoolTest, ALongRunCreatesNoEntitiesOnceWarm) {
  // Forty passes let cubes come back from the pool before the counts are taken. The total at the
  // end is 10 + 40 + 400 = 450 layings.
  for (int i = 0; i < 40; ++i) {
    PassNextCube();
    Seconds(0.2f);
  }
  const int entities = runtime.EntitiesCreated();
  const int cubes = created;
  for (int i = 0; i < 400; ++i) {
    PassNextCube();
    Seconds(0.2f);
  }
  EXPECT_EQ(runtime.EntitiesCreated(), entities);
  EXPECT_EQ(created, cubes);
  EXPECT_EQ(LevelController::CUBES_SPAWNED, 450);
}

// A warm pool holds every kind of cube the recipe can lay, as many as can be out of it at once: a
// run of sections and single cubes, passed as fast as the runner's top speed allows, creates none.
TEST_F(TrackScene, AWarmPoolCreatesNoCubeOncePlayHasStarted) {
  const engine::EntityTemplate section = SectionTemplate("Section", 3);
  recipe.spawnableCubes = {{.chance = 2, .cubesToSpawn = &special},
                           {.chance = 2, .cubesToSpawn = &section},
                           {.chance = 50, .cubesToSpawn = &plain, .spawnOnlyAfter = 300}};
  Build();
  controller->warmPool = true;
  Frame();
  TimeController::StartGame();
  const int warm = created;
  EXPECT_GT(warm, 0);
  // Every cube laid so far came from the pool, which still holds every kind.
  EXPECT_EQ(CountNamed("Plain") + CountNamed("Special") + CountNamed("Section"),
            static_cast<int>(laid.size()));
  // The shortest time the runner can spend on a cube. At that pace the greatest number of left
  // cubes is still waiting out the half second, and so the pool is at its emptiest.
  const float passSeconds = recipe.cubeSize / runnerValues.maxSpeed;
  // Runs well beyond the 300 in the plain entry's spawnOnlyAfter, so that kind has to come out of
  // the pool as well.
  for (int i = 0; i < 600; ++i) {
    PassNextCube();
    Seconds(passSeconds, passSeconds);
  }
  EXPECT_EQ(created, warm);
  EXPECT_GT(CountNamed("Plain"), 0) << "the late entry was drawn";
  EXPECT_GT(CountNamed("SectionCube2"), 0);
}

// The run shows before its pool is made: the pool fills a few cubes a frame while the start popup
// waits, and play starting makes the rest at once.
TEST_F(TrackScene, ThePoolWarmsAFewCubesAFrameBeforePlayAndTheRestWhenPlayStarts) {
  Build();
  controller->warmPool = true;
  Frame();
  EXPECT_EQ(created, static_cast<int>(laid.size())) << "the first frame makes the track alone";
  const int shown = created;
  Frame();
  EXPECT_GT(created, shown);
  EXPECT_LE(created - shown, 8);
  const int before = created;
  TimeController::StartGame();
  EXPECT_GT(created, before);
  const int warm = created;
  // Once play has started the pool is complete, so further frames must not go on filling it.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(created, warm);
}

// A rare kind is pooled for its likely streaks, not for a whole track of it: a longer streak lays
// the fall-back cube, pooled for a whole track, in its place, and still creates none.
TEST_F(TrackScene, AStreakLongerThanARareKindsPoolLaysTheFallBackInItsPlace) {
  recipe.spawnableCubes = {{.chance = 40, .cubesToSpawn = &plain},
                           {.chance = 1, .cubesToSpawn = &special}};
  Build();
  controller->warmPool = true;
  Frame();
  TimeController::StartGame();
  const int warm = created;
  // From here on every draw is the rare kind.
  controller->spawnableCubes = {{.chance = 5, .cubesToSpawn = &special}};
  int specials = 0, fallBacks = 0;
  LevelController::OnCubeSpawned.Subscribe(
      nullptr, [&](Cube& cube) { ++(cube.GetEntity().name == "Special" ? specials : fallBacks); });
  const float passSeconds = recipe.cubeSize / runnerValues.maxSpeed;
  for (int i = 0; i < 200; ++i) {
    PassNextCube();
    Seconds(passSeconds, passSeconds);
  }
  EXPECT_EQ(created, warm);
  EXPECT_GT(specials, 0);
  EXPECT_GT(fallBacks, 0) << "the rare kind's pool never ran out";
  EXPECT_EQ(specials + fallBacks, 200);
}

TEST_F(PoolTest, ReuseTakesTheLowestNumberWhoseNameContainsTheTemplateName) {
  const engine::EntityTemplate longer = CubeTemplate("PlainLong");
  // Laid after the ten cubes of the first stretch, so these take the numbers 10, 11 and 12.
  for (int i = 0; i < 3; ++i) controller->SpawnCube(longer);
  // Pooled out of order: numbers 11, 10, 12.
  Cube& eleven = *laid[11];
  Cube& ten = *laid[10];
  Cube& twelve = *laid[12];
  controller->minimumActiveCubes = -100;  // no draws on these exits
  for (Cube* cube : {&eleven, &ten, &twelve}) cube->OnCubeExit();
  // Long enough for all three to reach the pool, in the order they were left: 11, 10, 12. Reuse
  // must still go by number.
  Seconds(0.6f);
  ASSERT_EQ(controller->GetAvailableCubes().size(), 3u);

  const int before = created;
  EXPECT_EQ(&controller->SpawnCube(plain), &ten);  // "PlainLong" contains "Plain"
  EXPECT_EQ(&controller->SpawnCube(plain), &eleven);
  const engine::EntityTemplate other = CubeTemplate("Other");
  Cube& fresh = controller->SpawnCube(other);  // nothing pooled holds "Other"
  EXPECT_EQ(created, before + 1);
  EXPECT_EQ(fresh.GetEntity().name, "Other");
  EXPECT_EQ(controller->GetAvailableCubes().size(), 1u);
  // Reuse gives a cube a new number: 0 to 12 were taken, so the first reused cube becomes 13 and
  // must count as active.
  EXPECT_EQ(ten.CubeNumber, 13);
  EXPECT_EQ(ten.IsActive, true);
}

TEST_F(PoolTest, AShorterPooledNameIsNotReusedForALongerTemplate) {
  controller->minimumActiveCubes = -100;
  PassNextCube();
  Seconds(0.6f);
  const engine::EntityTemplate longer = CubeTemplate("PlainLong");
  const int before = created;
  controller->SpawnCube(longer);
  EXPECT_EQ(created, before + 1);
  // The left cube is still pooled: its name Plain does not contain PlainLong.
  EXPECT_EQ(controller->GetAvailableCubes().size(), 1u);
}

TEST_F(PoolTest, TheNextTurnableCubeIsTheNearestLaidOneNotYetEntered) {
  EXPECT_EQ(controller->NextTurnableCube(), laid[0].Get());
  // Entered but not yet left behind: the runner stands on it.
  laid[0]->IsActive = false;
  EXPECT_EQ(controller->NextTurnableCube(), laid[1].Get());
  PassNextCube();
  // The pass dropped cube 0 from laid, so these are cubes 1 and 2, and the next turnable one is
  // cube 3.
  laid[0]->IsActive = false;
  laid[1]->IsActive = false;
  EXPECT_EQ(controller->NextTurnableCube(), laid[2].Get());
  // Cubes left behind come back laid far ahead, never as the next one.
  for (int i = 0; i < 20; ++i) {
    laid.front()->IsActive = false;
    PassNextCube();
    Seconds(0.1f);
  }
  // One pass before the loop and twenty in it leave cubes 0 to 20 behind, so the front is number
  // 21 and not yet entered.
  EXPECT_EQ(controller->NextTurnableCube(), laid.front().Get());
  EXPECT_EQ(laid.front()->CubeNumber, 21);
}

// A continued run: the clock paused for the countdown, then invincibility with the revive.
TEST_F(TrackScene, ResumeCountsDownThenRevivesTheRunnerInvincible) {
  Build();
  Frame();
  TimeController::StartGame();
  int pauses = 0, resumes = 0, revives = 0;
  TimeController::OnPause.Subscribe(nullptr, [&] { ++pauses; });
  TimeController::OnResume.Subscribe(nullptr, [&] { ++resumes; });
  Health::OnRevive.Subscribe(nullptr, [&] { ++revives; });
  health->SetHealth(0, 0);

  // True asks for a reset: from zero, health returns to 2 and the shield to 1, at once and not
  // after the countdown.
  controller->ResumeGame(true);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(health->currentHealth, 2);
  EXPECT_EQ(health->currentShield, 1);
  EXPECT_TRUE(restartModel->ActiveSelf());
  std::vector<std::string> shown{remaining->text};
  for (int i = 0; i < 2; ++i) {
    Seconds(1);
    shown.push_back(remaining->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(resumes, 0);
  EXPECT_TRUE(player->IsPaused());
  // The extra 0.05 gets past the end of the third second. The two waits below then check at about
  // 1.95 and 2.15 seconds after the revive, around an invincibility of two seconds.
  Seconds(1.05f);
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(player->IsPaused());
  EXPECT_FALSE(restartModel->ActiveSelf());
  EXPECT_EQ(revives, 1);
  EXPECT_TRUE(health->invulnerable);
  Seconds(1.9f);
  EXPECT_TRUE(health->invulnerable);
  Seconds(0.2f);
  EXPECT_FALSE(health->invulnerable);
}

TEST_F(TrackScene, ResumeWithoutResetLeavesHealthAlone) {
  Build();
  Frame();
  health->SetHealth(1, 0);
  controller->ResumeGame(false);
  EXPECT_EQ(health->currentHealth, 1);
  EXPECT_EQ(health->currentShield, 0);
}

TEST_F(TrackScene, ARecordWithoutSettingsGetsNewOnesStoredInIt) {
  PlayerData record;
  record.levelsComplete = 2;
  WorldSaveData::SetPlayerData(record);
  // The new style is random, so each one needs a description. The vector gets its full size first
  // because styles keeps pointers into it, which growth would invalidate.
  std::vector<StyleData> everyStyle(STYLE_COUNT);
  for (int i = 0; i < STYLE_COUNT; ++i) {
    everyStyle[static_cast<size_t>(i)].style = static_cast<Style>(i);
    styles.push_back(&everyStyle[static_cast<size_t>(i)]);
  }
  Build();
  ASSERT_TRUE(controller->GetStyleData());
  const PlayerData stored = WorldSaveData::GetPlayerData();
  ASSERT_TRUE(stored.nextLevelSettings.has_value());
  EXPECT_EQ(stored.nextLevelSettings->style, controller->GetStyle());
  EXPECT_EQ(stored.nextLevelSettings->difficulty, controller->GetDifficulty());
  EXPECT_EQ(stored.nextLevelSettings->requirements, goals.requirements);
  EXPECT_EQ(stored.levelsComplete, 2);
}

TEST_F(TrackScene, GenerateNewLevelSettingsReplacesTheStoredOnes) {
  Build();
  std::set<Difficulty> drawn;
  // If the three difficulties are equally likely, thirty draws miss one with a chance of about 3 *
  // (2/3)^30, or 0.00002.
  for (int i = 0; i < 30; ++i) {
    const NextLevelSettings next = controller->GenerateNewLevelSettings();
    EXPECT_EQ(WorldSaveData::GetPlayerData().nextLevelSettings, next);
    // The goals come from the preset of the difficulty drawn.
    const DifficultySetting& drawnPreset =
        Settings::Instance()->GetDifficultySetting(next.difficulty);
    EXPECT_EQ(next.requirements, drawnPreset.requirementCollections[0]->requirements);
    drawn.insert(next.difficulty);
  }
  EXPECT_EQ(drawn.size(), 3u) << "every difficulty can be drawn";
}

TEST_F(TrackScene, StartPopupSeamGetsTheLevelGoalsAndBlockers) {
  Build();
  int level = 0;
  // Starts at a value the check below rejects, so a popup that never opens cannot pass as one
  // given an empty list.
  size_t blockers = 99;
  controller->seams.runGoals = [this] { return goals.requirements; };
  controller->seams.openStartPopup = [&](int l, const std::vector<Requirement*>& g,
                                         const std::vector<const BlockerInfo*>& b) {
    level = l;
    EXPECT_EQ(g, goals.requirements);
    blockers = b.size();
  };
  Frame();
  EXPECT_EQ(level, 5);
  EXPECT_EQ(blockers, 0u);
  EXPECT_TRUE(controller->GetUpgrades().empty());
}

}  // namespace
}  // namespace game::testing
