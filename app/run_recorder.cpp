/*
 * Turns a frame-by-frame look at the active scene into one JSON record per run. The first frame
 * that finds the run's scene with a LevelController opens a record, later ones refresh its
 * figures, and the first frame on another scene closes it. Continues and power-up uses arrive
 * through event handlers that raise counters between those looks. A scene left and re-entered
 * between two calls of AfterFrame would pass for a single run.
 */
#include "run_recorder.h"

#include <cstdio>

#include "content/run_scene.h"
#include "core/difficulty.h"
#include "core/style.h"
#include "core/world_save_data.h"
#include "engine/runtime.h"
#include "goals/continue_type.h"
#include "pickups/activatable.h"
#include "pickups/collection_manager.h"
#include "pickups/heart_regeneration_power_up.h"
#include "pickups/powerup.h"
#include "runner/distance_tracker.h"
#include "runner/score_total.h"
#include "track/level_controller.h"
#include "track/style_data.h"
#include "ui/game_lost_popup.h"

namespace app {
namespace {

// As the player would call the style; the designers' key when the description gives no name.
std::string StyleName(const game::LevelController& track) {
  const game::StyleData* look = track.GetStyleData();
  if (look && !look->name.empty()) return look->name;
  return std::string(game::STYLE_NAMES[static_cast<size_t>(track.GetStyle())]);
}

}  // namespace

RunRecorder::RunRecorder() {
  // The handler holds this, so the recorder must stay at one address for as long as the event can
  // fire. Continues counted before a run are wiped when it starts.
  game::GameLostPopup::OnContinue.Subscribe(nullptr, [this](game::ContinueType) { ++continues_; });
}

void RunRecorder::AfterFrame(const std::string& activeScene) {
  const bool running = activeScene == content::RUN_SCENE;
  if (inRun_ && !running) Finish();
  if (!running) return;
  game::LevelController* track = game::LevelController::Instance();
  // Without a controller the start waits for a later frame, and a run already under way keeps its
  // last figures.
  if (!track) return;
  if (!inRun_) {
    engine::Runtime& runtime = engine::Runtime::Current();
    tracker_ = runtime.FindComponent<game::DistanceTracker>();
    score_ = runtime.FindComponent<game::ScoreTotal>();
    tally_ = runtime.FindComponent<game::CollectionManager>();
    inRun_ = true;
    continues_ = 0;
    distance_ = lastScore_ = 0;
    coins_ = 0;
    cubesPassed_ = 0;
    levelsAtStart_ = game::WorldSaveData::GetPlayerData().levelsComplete;
    // Must come before the record is built, which copies the settings gathered here.
    WatchPowerups();
    current_ = {{"level", track->GetLevel()},
                {"style", game::STYLE_NAMES[static_cast<size_t>(track->GetStyle())]},
                {"style_name", StyleName(*track)},
                {"difficulty", game::DIFFICULTY_NAMES[static_cast<size_t>(track->GetDifficulty())]},
                {"powerup_settings", powerupSettings_}};
  }
  // Read while the run's scene is there; it is gone by the time the run is finished.
  if (tracker_) distance_ = tracker_->GetDistance();
  if (score_) lastScore_ = score_->GetScore();
  cubesPassed_ = track->GetCubesPassed();
  if (tally_) {
    for (const game::CollectableCount& row : tally_->GetCollectableCounts()) {
      if (row.CollectableKey == "coin") coins_ = row.Amount;
    }
  }
}

// Every use starts with its button turning active, whoever pressed it.
void RunRecorder::WatchPowerups() {
  powerupsUsed_.clear();
  powerupSettings_ = nlohmann::json::object();
  for (game::Activatable* button : engine::Runtime::Current().FindComponents<game::Activatable>()) {
    const game::Powerup* effect = button->powerup.Get();
    if (!effect) continue;
    const std::string name = effect->GetName();
    powerupsUsed_[name] = 0;
    // What upgrades bought shows here: a longer pull, more hearts, a shorter cooldown.
    nlohmann::json& setting = powerupSettings_[name];
    setting = {{"duration", effect->GetDuration()}, {"cooldown", effect->GetCooldown()}};
    if (const auto* hearts = dynamic_cast<const game::HeartRegenerationPowerUp*>(effect)) {
      setting["hearts"] = hearts->heartsToRegenerate;
    }
    // Keeps the total from earlier runs, while the per-run count above starts again at zero.
    powerupsUsedTotal_.try_emplace(name, 0);
    // The name is captured by value because the handler outlives this loop pass. Changes to other
    // states are ignored, so a use counts once, when it begins.
    button->OnStateChanged.Subscribe(button, [this, button, name] {
      if (button->GetState() != game::PowerupState::ACTIVE) return;
      ++powerupsUsed_[name];
      ++powerupsUsedTotal_[name];
    });
  }
}

void RunRecorder::Finish() {
  inRun_ = false;
  // The result is inferred from saved progress: 7 levels complete at the start and 8 now is a win,
  // still 7 is a loss, however the scene was left.
  const bool won = game::WorldSaveData::GetPlayerData().levelsComplete > levelsAtStart_;
  ++(won ? won_ : lost_);
  const char* result = won ? "won" : "lost";
  current_["result"] = result;
  nlohmann::json& tally = byDifficulty_[current_.value("difficulty", "")];
  // Indexing a difficulty not met before creates a null entry, which needs both counts before one
  // is raised. A first win gives won 1, lost 0.
  if (tally.is_null()) tally = {{"won", 0}, {"lost", 0}};
  tally[result] = tally[result].get<int>() + 1;
  current_["distance"] = distance_;
  current_["score"] = lastScore_;
  current_["coins"] = coins_;
  current_["cubes_passed"] = cubesPassed_;
  current_["continues"] = continues_;
  current_["powerups_used"] = powerupsUsed_;
  int uses = 0;
  for (const auto& [name, count] : powerupsUsed_) uses += count;
  std::printf(
      "run %d: level %d, %s, %s, %s, %.0f m, score %.0f, %d coins, %d continues, %d power-ups\n",
      Runs() + 1, current_.value("level", 0), current_.value("style_name", "").c_str(),
      current_.value("difficulty", "").c_str(), won ? "won" : "lost",
      current_.value("distance", 0.0), current_.value("score", 0.0), current_.value("coins", 0),
      continues_, uses);
  // Whoever watches the output (a pipe, the kill loop) learns of each run as it ends.
  std::fflush(stdout);
  // Added last, since Runs() is the log's size: with two runs logged, the line above prints run 3.
  log_.push_back(current_);
}

}  // namespace app
