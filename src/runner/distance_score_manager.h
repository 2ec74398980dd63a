#pragma once

#include "engine/object.h"
#include "runner/score_manager.h"

namespace game {

class DistanceTracker;

// The distance score: the metres run, times the milestones hit since the last health change + 1.
class DistanceScoreManager : public ScoreManager {
 public:
  engine::Ref<DistanceTracker> tracker;  // designer-set

  void OnEnable() override;
  void OnDisable() override;

 private:
  void DistanceTracker_OnDistanceUpdated(float distance, float delta);
  void DistanceTracker_OnMileStoneReached(int milestonesHit, float nextMilestone);
  void DistanceTracker_OnMilestonesReset(float nextMilestone);
};

}  // namespace game
