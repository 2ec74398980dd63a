#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.h"

namespace game {
class CollectionManager;
class DistanceTracker;
class ScoreTotal;
}  // namespace game

namespace app {

// Watches the runs a headless session plays, one after another: what each was (level, style,
// difficulty, the power-ups' settings after upgrades) and how it went (result, distance, score,
// coins picked up, continues, power-ups used).
class RunRecorder {
 public:
  RunRecorder();
  // Call after each frame.
  void AfterFrame(const std::string& activeScene);
  int Runs() const { return static_cast<int>(log_.size()); }
  int Won() const { return won_; }
  int Lost() const { return lost_; }
  const nlohmann::json& Log() const { return log_; }
  // The cubes the runner has left behind in the latest run, the one under way or the last one.
  int CubesPassed() const { return cubesPassed_; }
  // Runs won and lost at each difficulty: {"HARD": {"won": 3, "lost": 5}, ...}.
  const nlohmann::json& ByDifficulty() const { return byDifficulty_; }
  // Uses of each power-up over every run, by the power-up's name.
  const std::map<std::string, int>& PowerupsUsed() const { return powerupsUsedTotal_; }

 private:
  void Finish();
  void WatchPowerups();

  bool inRun_ = false;
  // Found once when a run starts: searching the scene every frame would cost more than the run.
  engine::Ref<game::DistanceTracker> tracker_;
  engine::Ref<game::ScoreTotal> score_;  // the distance's and the pickups' together
  engine::Ref<game::CollectionManager> tally_;
  nlohmann::json current_;
  int levelsAtStart_ = 0;
  int continues_ = 0;
  // Kept as the run goes: its scene is gone by the time it is finished.
  float distance_ = 0;
  float lastScore_ = 0;
  int coins_ = 0;
  int cubesPassed_ = 0;
  // By name, so the record lists them in a fixed order.
  std::map<std::string, int> powerupsUsed_;
  std::map<std::string, int> powerupsUsedTotal_;
  nlohmann::json powerupSettings_ = nlohmann::json::object();
  int won_ = 0;
  int lost_ = 0;
  nlohmann::json log_ = nlohmann::json::array();
  nlohmann::json byDifficulty_ = nlohmann::json::object();
};

}  // namespace app
