#include "runner/distance_tracker.h"

#include "engine/errors.h"
#include "runner/health.h"

namespace game {

float DistanceTracker::FirstMilestone() const {
  return milestoneBase * (1 + nextMilestoneIncrease / 100);
}

float DistanceTracker::GetNextMilestone(int milestones, float d) const {
  const float p = nextMilestoneIncrease / 100;
  float a = FirstMilestone();
  for (int i = 0; i < milestones; ++i) a = a + a * (1 + p);
  return a + d;
}

void DistanceTracker::OnCreate() {
  start = GetTransform().Position().z;
  nextMilestone = FirstMilestone();
}

void DistanceTracker::OnEnable() {
  if (!health) throw engine::InvalidOperationError("DistanceTracker has no health to follow");
  health->OnHealthUpdated.Subscribe(this, &DistanceTracker::Health_OnHealthUpdated);
}

void DistanceTracker::OnDisable() {
  if (health) health->OnHealthUpdated.Unsubscribe(this, &DistanceTracker::Health_OnHealthUpdated);
}

// Not gated by the game clock: a paused runner stands still, so the distance does too.
void DistanceTracker::OnFrame() {
  distance = (GetTransform().Position().z - start) / scaleToMetres;
  OnDistanceUpdated.Raise(distance, distance - lastUpdate);
  lastUpdate = distance;
  // One milestone a frame: a ladder already passed is handed out over the following frames.
  if (distance > nextMilestone) {
    milestonesHit += 1;
    nextMilestone = GetNextMilestone(milestonesHit, 0);
    OnMileStoneReached.Raise(milestonesHit, nextMilestone);
  }
}

void DistanceTracker::Health_OnHealthUpdated(int) {
  milestonesHit = 0;
  nextMilestone = distance + FirstMilestone();
  OnMilestonesReset.Raise(nextMilestone);
}

}  // namespace game
