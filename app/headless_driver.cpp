#include "headless_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "autopilot.h"
#include "content/content_error.h"
#include "content/interface_builders.h"
#include "content/island_scene.h"
#include "content/parse_floor.h"
#include "content/run_scene.h"
#include "content_folder.h"
#include "core/time_controller.h"
#include "core/world_save_data.h"
#include "engine/button.h"
#include "engine/runtime.h"
#include "frame_figures.h"
#include "game_session.h"
#include "goals/continue_type.h"
#include "island_recorder.h"
#include "pickups/interactable.h"
#include "progression/item_manager.h"
#include "progression/xp_manager.h"
#include "run_recorder.h"
#include "runner/distance_tracker.h"
#include "runner/health.h"
#include "runner/player_controller.h"
#include "runner/score_total.h"
#include "track/level_controller.h"
#include "ui/game_lost_popup.h"
#include "ui/game_start_popup.h"
#include "ui/start_popup_finder.h"

namespace app {
namespace {

constexpr float FRAME_SECONDS = 1.f / 60.f;

// Counts the cube entities the track creates, and those created late in the run: once the pool is
// warm there should be none.
struct CubeCreations {
  int total = 0;
  int atHalf = 0;
};

// The floor a start is measured against, timed from the same moment a start is and in a process
// of its own: parsed after a start, it would find the parser's code and the heap already warm.
int TimeParseFloor(const Options& options, std::chrono::steady_clock::time_point started) {
  int files = 0;
  try {
    files = content::ParseEveryContentFile(ContentFolder(options));
  } catch (const content::ContentError& failure) {
    std::fprintf(stderr, "A content file could not be parsed: %s\n", failure.what());
    return 1;
  } catch (const std::filesystem::filesystem_error& failure) {
    std::fprintf(stderr, "The content folder could not be read: %s\n", failure.what());
    return 1;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  std::printf("Read and parsed %d content files in %.3f ms.\n", files, ms);
  if (options.json) {
    std::printf("%s\n", nlohmann::json{{"parse_floor_ms", ms}, {"files", files}}.dump().c_str());
  }
  return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
  auto started = std::chrono::steady_clock::now();
  if (options.parseFloor) return TimeParseFloor(options, started);
  std::unique_ptr<GameSession> session = GameSession::Start(options, "run");
  if (!session) return 1;
  engine::Runtime& runtime = session->Runtime();

  CubeCreations creations;
  game::LevelController::OnNewCubeCreated.Subscribe(nullptr,
                                                    [&](game::Cube&) { ++creations.total; });
  // Touches by kind of interactable, in a map so the record lists them in a fixed order.
  std::map<std::string, int> touched;
  game::Interactable::OnInterract.Subscribe(
      nullptr,
      [&](game::Interactable& touchedOne, engine::Entity&) { ++touched[touchedOne.GetID()]; });
  int continuesByCoin = 0, continuesByAd = 0;
  game::GameLostPopup::OnContinue.Subscribe(nullptr, [&](game::ContinueType type) {
    ++(type == game::ContinueType::COIN ? continuesByCoin : continuesByAd);
  });
  std::unique_ptr<Autopilot> autopilot;
  if (options.autopilot) {
    autopilot = std::make_unique<Autopilot>(runtime);
    autopilot->continues = !options.noContinues;
  }
  FrameFigures clock;
  int entitiesAliveAtHalf = 0;
  // The middle frame is known only when the frames are: whole runs end when they end.
  const int64_t half = options.framesGiven ? options.frames / 2 : -1;
  RunRecorder recorder;
  IslandRecorder island(runtime);
  // Without --frames, the session plays until its runs are over, within a generous bound.
  const int64_t frameLimit = FrameCap(options);
  // What a player waits through: from the start to the end of the first whole frame of the scene
  // asked for.
  double sceneReadyMs = -1;
  int startPopupFrames = 0;
  int islandFrames = 0;
  int64_t frame = 0;
  // --frames alone plays that many frames, runs and island visits in turn; --runs ends it sooner.
  const bool runsEndIt = options.runsGiven || !options.framesGiven;
  for (; frame < frameLimit && (!runsEndIt || recorder.Runs() < options.runs); ++frame) {
    if (frame == half) {
      entitiesAliveAtHalf = runtime.EntityCount();
      creations.atHalf = creations.total;
    }
    // A scene's first frame runs its first-frame hooks (the run lays its track there), so it is
    // shown once a frame that began in it is over.
    const bool inFirstScene =
        runtime.Scenes().GetActiveScene().BuildIndex() == session->FirstScene();
    clock.Begin();
    if (autopilot) autopilot->BeforeFrame();
    runtime.Step(FRAME_SECONDS);
    clock.End();
    if (sceneReadyMs < 0 && inFirstScene) {
      sceneReadyMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
              .count();
    }
    // Without the autopilot, the driver presses play on the start popup for the player, once it
    // has been up for half a second, as a player reading it would.
    if (!autopilot && !game::TimeController::HasStarted()) {
      game::GameStartPopup* popup = game::OpenStartPopup();
      startPopupFrames = popup ? startPopupFrames + 1 : 0;
      if (popup && popup->playButton && startPopupFrames >= 30) popup->playButton->onClick.Invoke();
    }
    recorder.AfterFrame(runtime.Scenes().GetActiveScene().Name());
    island.AfterFrame(runtime.Scenes().GetActiveScene().Name());
    // Back on the island with runs still to play: without the autopilot, which plays the island
    // itself, the driver starts the next run for the player.
    if (!autopilot && runtime.Scenes().GetActiveScene().Name() == content::ISLAND_SCENE &&
        (!runsEndIt || recorder.Runs() < options.runs)) {
      if (++islandFrames >= 30) {
        islandFrames = 0;
        for (engine::Button* button : runtime.FindComponents<engine::Button>()) {
          if (button->GetEntity().name == content::ISLAND_MENU_PLAY.Name()) {
            button->onClick.Invoke();
          }
        }
      }
    }
  }

  game::LevelController* track = game::LevelController::Instance();
  game::ItemManager* inventory = game::ItemManager::Instance();
  game::Item* coinItem =
      inventory && inventory->coin ? inventory->GetItem(*inventory->coin) : nullptr;
  const int coinsEnd = coinItem ? coinItem->GetAmount() : 0;
  const game::DistanceTracker* tracker = runtime.FindComponent<game::DistanceTracker>();
  const game::ScoreTotal* total = runtime.FindComponent<game::ScoreTotal>();
  const float score = total ? total->GetScore() : 0;
  const engine::Entity* runner = track && track->player ? &track->player->GetEntity() : nullptr;
  double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const uint64_t tenth = std::max<uint64_t>(1, clock.Count() / 10);
  nlohmann::json summary{
      {"scene", runtime.Scenes().GetActiveScene().Name()},
      {"seed", session->Seed()},
      {"frames", frame},
      {"runs", recorder.Runs()},
      {"won", recorder.Won()},
      {"lost", recorder.Lost()},
      {"by_difficulty", recorder.ByDifficulty()},
      {"run_log", recorder.Log()},
      {"powerups_used", recorder.PowerupsUsed()},
      {"sim_seconds", runtime.time.time},
      {"wall_seconds", wallSeconds},
      {"scene_ready_ms", sceneReadyMs},
      {"level", track ? track->GetLevel() : 0},
      {"cubes_laid", game::LevelController::CUBES_SPAWNED},
      {"cubes_passed", recorder.CubesPassed()},
      {"cube_entities_created", creations.total},
      {"cube_entities_created_second_half", creations.total - creations.atHalf},
      {"entities_created", runtime.EntitiesCreated()},
      {"entities_alive", runtime.EntityCount()},
      {"entities_alive_half", entitiesAliveAtHalf},
      {"runner_z", runner ? runner->GetTransform().Position().z : 0.f},
      {"runner_speed", track && track->player ? track->player->speed : 0.f},
      {"distance", tracker ? tracker->GetDistance() : 0.f},
      {"score", score},
      {"health_end", track && track->player && track->player->GetHealth()
                         ? track->player->GetHealth()->currentHealth
                         : 0},
      {"touched", touched},
      {"continues_coin", continuesByCoin},
      {"continues_ad", continuesByAd},
      {"coins_end", coinsEnd},
      {"xp_end", game::WorldSaveData::GetPlayerData().currentXP},
      {"levels_complete_end", game::WorldSaveData::GetPlayerData().levelsComplete},
      {"player_level_end",
       game::XPManager::Instance() ? game::XPManager::Instance()->GetLevel() : 0},
      {"autopilot_swipes", autopilot ? autopilot->Swipes() : 0},
      {"moves_spent", island.MovesSpent()},
      {"dice_rolled", island.DiceRolled()},
      {"areas_unlocked", island.AreasUnlocked()},
      {"interactables_used", island.InteractablesUsed()},
      {"boxes_opened", island.BoxesOpened()},
      {"upgrades_bought", island.UpgradesBought()},
      {"island_log", island.Log()},
      {"frame_us_first_tenth", clock.FirstMedian(tenth)},
      {"frame_us_last_tenth", clock.LastMedian(tenth)},
      {"peak_rss_kb", PeakResidentKilobytes()},
  };
  // Off the run's scene its track is gone: the laid count outlives it and the recorder kept the
  // passed one, so the line tells the last run.
  const bool inRun = runtime.Scenes().GetActiveScene().Name() == content::RUN_SCENE;
  std::string cubes = "no run was played";
  if (inRun || recorder.Runs() > 0) {
    cubes = std::to_string(game::LevelController::CUBES_SPAWNED) + " cubes laid and " +
            std::to_string(recorder.CubesPassed()) + " passed in " +
            (inRun ? "this run" : "the last run");
  }
  std::printf(
      "Played %lld frames, ending in %s (%.1f game seconds) in %.3f s: %s; replay with "
      "--seed %llu.\n",
      static_cast<long long>(frame), runtime.Scenes().GetActiveScene().Name().c_str(),
      runtime.time.time, wallSeconds, cubes.c_str(),
      static_cast<unsigned long long>(session->Seed()));
  if (options.json) std::printf("%s\n", summary.dump().c_str());
  return 0;
}

}  // namespace app
