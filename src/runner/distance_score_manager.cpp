/*
 * Feeds the score with the distance the tracker reports and sets the multiplier from its
 * milestones. The tracker raises the distance before it checks for a milestone, so the metres of
 * the frame that reaches one still score at the old multiplier. The subscriptions last from
 * enabling to disabling.
 */
#include "runner/distance_score_manager.h"

#include "engine/errors.h"
#include "runner/distance_tracker.h"

namespace game {

void DistanceScoreManager::OnEnable() {
  // Checked before subscribing; OnDisable merely returns when there is no tracker.
  if (!tracker) throw engine::InvalidOperationError("DistanceScoreManager has no tracker");
  tracker->OnDistanceUpdated.Subscribe(this,
                                       &DistanceScoreManager::DistanceTracker_OnDistanceUpdated);
  tracker->OnMileStoneReached.Subscribe(this,
                                        &DistanceScoreManager::DistanceTracker_OnMileStoneReached);
  tracker->OnMilestonesReset.Subscribe(this,
                                       &DistanceScoreManager::DistanceTracker_OnMilestonesReset);
}

void DistanceScoreManager::OnDisable() {
  if (!tracker) return;
  tracker->OnDistanceUpdated.Unsubscribe(this,
                                         &DistanceScoreManager::DistanceTracker_OnDistanceUpdated);
  tracker->OnMileStoneReached.Unsubscribe(
      this, &DistanceScoreManager::DistanceTracker_OnMileStoneReached);
  tracker->OnMilestonesReset.Unsubscribe(this,
                                         &DistanceScoreManager::DistanceTracker_OnMilestonesReset);
}

void DistanceScoreManager::DistanceTracker_OnDistanceUpdated(float, float delta) {
  AddScore(delta);
}

void DistanceScoreManager::DistanceTracker_OnMileStoneReached(int milestonesHit, float) {
  // No milestone means a factor of 1, so the first one hit gives 2 and the third gives 4.
  UpdateMultiplier(milestonesHit + 1);
}

void DistanceScoreManager::DistanceTracker_OnMilestonesReset(float) {
  ResetMultiplier();
}

}  // namespace game
