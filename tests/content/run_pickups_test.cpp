#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "case_name.h"
#include "content/game_content.h"
#include "content/run_scene.h"
#include "core/time_controller.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "pickups/collectable.h"
#include "pickups/collectable_spawner.h"
#include "pickups/interactable.h"
#include "pickups/interactable_template_cache.h"
#include "runner/collectable_score_manager.h"
#include "runner/distance_score_manager.h"
#include "runner/health.h"
#include "runner/player_controller.h"
#include "runner/score_total.h"
#include "shipped_run.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/level_controller.h"

namespace content {
namespace {

// A run built from the shipped content with a runner that lives long enough to meet every kind
// of pickup, played frame by frame from the start popup's play button.
class RunPickupsTest : public ShippedRun {
 protected:
  void Start(uint64_t seed, RunSceneOptions options) {
    LoadContent(seed);
    LoadRun(options);
    ASSERT_NE(player, nullptr);
    game::Health& health = *player->GetHealth();
    health.maxHealth = 1000;
    health.SetHealth(1000, 0);
    PressPlay();
  }
  // The id of every pickup the run's spawner lays, its goals' own included.
  std::set<std::string> SpawnedIds() {
    auto* spawner = runtime.FindComponent<game::CollectableSpawner>();
    EXPECT_NE(spawner, nullptr);
    std::set<std::string> ids;
    if (!spawner) return ids;
    for (const game::CollectableSpawnChance& entry : spawner->GetSpawnChances()) {
      ids.insert(templates.Of(*entry.collectableToSpawn, spawner->GetEntity()).id);
    }
    return ids;
  }

  game::InteractableTemplateCache templates;
};

TEST_F(RunPickupsTest, EachScoringKindScoresItsPointsForEveryOneTakenAndTheOverlayShowsTheSum) {
  Start(4, {});  // a run with goals, so its gems are laid
  std::vector<game::CollectableScoreManager*> counters =
      runtime.FindComponents<game::CollectableScoreManager>();
  ASSERT_EQ(counters.size(), content->ScoredPickups().size());
  std::map<std::string, game::CollectableScoreManager*> counterOf;
  for (game::CollectableScoreManager* counter : counters) {
    counterOf[templates.Of(*counter->subscribeToInteractable, counter->GetEntity()).id] = counter;
  }
  ASSERT_TRUE(counterOf.contains("coin"));
  ASSERT_TRUE(counterOf.contains("gem_blue"));
  EXPECT_GT(counterOf["gem_blue"]->pointsPerValue, counterOf["coin"]->pointsPerValue)
      << "a goal's gem is worth more than a coin";

  // A goal gem of either colour is a LevelCollectable, which the gem counter takes as its kind.
  std::map<std::string, float> takenValue;
  game::Interactable::OnInterract.Subscribe(
      nullptr, [&](game::Interactable& what, engine::Entity&) {
        if (auto* pickup = dynamic_cast<game::Collectable*>(&what)) {
          const bool gem = what.GetID().starts_with("gem_");
          takenValue[gem ? "gem_blue" : what.GetID()] += pickup->GetValue();
        }
      });
  for (int i = 0; i < 60 * 90 && game::TimeController::HasStarted(); ++i) Frames(1);

  ASSERT_GT(takenValue["coin"], 0);
  ASSERT_GT(takenValue["gem_blue"], 0) << "the runner took no gem";
  float pickupScore = 0;
  for (const auto& [id, counter] : counterOf) {
    EXPECT_FLOAT_EQ(counter->GetScore(), takenValue[id] * counter->pointsPerValue *
                                             static_cast<float>(counter->internalMultiplier))
        << id;
    pickupScore += counter->GetScore();
  }
  auto* distance = runtime.FindComponent<game::DistanceScoreManager>();
  auto* total = runtime.FindComponent<game::ScoreTotal>();
  ASSERT_NE(distance, nullptr);
  ASSERT_NE(total, nullptr);
  ASSERT_NE(total->text.Get(), nullptr);
  EXPECT_EQ(total->text->text,
            std::to_string(std::lround(std::nearbyint(distance->GetScore() + pickupScore))));
}

struct RunCase {
  const char* name;
  uint64_t seed;
  RunSceneOptions options;
};

class PassedPickupsTest : public RunPickupsTest, public ::testing::WithParamInterface<RunCase> {
 protected:
  // The most pickups still in place on any one face of the cube.
  int MostOnOneFace(const game::Cube& cube) {
    int most = 0;
    for (const engine::Ref<game::CubeFace>& face : cube.GetFaceParents()) {
      if (!face) continue;
      onFace.clear();
      face->GetEntity().GetComponentsInChildren(onFace);
      most = std::max(most, static_cast<int>(onFace.size()));
    }
    return most;
  }
  std::vector<game::Collectable*> onFace;
};

// A spawned pickup sits on a face the cube's template left empty, so the cube's own reset never
// takes it back: once passed it must go before its pooled cube is laid again, where the spawner
// may already be placing a new one on the same face.
TEST_P(PassedPickupsTest, APassedSpawnedPickupNeverComesBackAndNoFaceCarriesTwo) {
  Start(GetParam().seed, GetParam().options);
  const std::set<std::string> spawned = SpawnedIds();
  struct Passed {
    engine::Ref<game::Collectable> pickup;
    engine::Ref<game::Cube> cube;
    int laidAs;
    double at;
  };
  std::vector<Passed> passed;
  game::Collectable::OnCollectableReset.Subscribe(nullptr, [&](game::Collectable& pickup) {
    if (!spawned.contains(pickup.GetID())) return;
    auto* cube = pickup.GetEntity().GetComponentInParent<game::Cube>();
    passed.push_back({&pickup, cube, cube ? cube->CubeNumber : -1, runtime.time.time});
  });
  std::vector<engine::Ref<game::Cube>> laid;
  game::LevelController::OnCubeSpawned.Subscribe(
      nullptr, [&](game::Cube& cube) { laid.emplace_back(&cube); });
  std::map<std::string, int> cameBack;
  int relaidWithPickups = 0, crowdedFaces = 0;
  for (int i = 0; i < 60 * 120 && game::TimeController::HasStarted(); ++i) {
    laid.clear();
    Frames(1);
    for (const Passed& one : passed) {
      const bool laidAgain = one.cube && one.cube->CubeNumber != one.laidAs;
      if (laidAgain && one.pickup && one.pickup->GetEntity().ActiveInHierarchy()) {
        ++cameBack[one.pickup->GetID()];
      }
    }
    // Judged once the frame is over, when every listener of the laying has had its say.
    for (const engine::Ref<game::Cube>& cube : laid) {
      if (!cube) continue;
      const int most = MostOnOneFace(*cube);
      relaidWithPickups += most > 0;
      crowdedFaces += most > 1;
    }
  }
  EXPECT_GT(passed.size(), 3u) << "the runner passed too few spawned pickups to tell";
  EXPECT_GT(relaidWithPickups, 3) << "too few cubes were laid with pickups to tell";
  EXPECT_EQ(crowdedFaces, 0) << "cubes laid with two pickups on one face";
  EXPECT_TRUE(cameBack.empty()) << cameBack.size() << " kinds came back, first "
                                << (cameBack.empty() ? "" : cameBack.begin()->first);
  for (const Passed& one : passed) {
    if (runtime.time.time - one.at > 3.5) {
      EXPECT_FALSE(one.pickup) << one.pickup->GetID() << " outlived its removal";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, PassedPickupsTest,
                         ::testing::Values(RunCase{"WithGoals", 4, {}},
                                           RunCase{"Endless", 7, {.endless = true}}),
                         game::CaseName{});

}  // namespace
}  // namespace content
