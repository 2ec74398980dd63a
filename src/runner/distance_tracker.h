#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace game {

class Health;

// How far the runner has come in metres, and the milestones along a ladder whose rungs lie ever
// further apart. Any change of the runner's health starts the milestones again.
class DistanceTracker : public engine::Component {
 public:
  // Every frame: the distance and the metres since the previous frame.
  engine::Event<float, float> OnDistanceUpdated;
  // Milestones hit since the last reset, and the next milestone.
  engine::Event<int, float> OnMileStoneReached;
  // The next milestone once the milestones started again.
  engine::Event<float> OnMilestonesReset;

  // Designer-set.
  float scaleToMetres = 2;            // world units per metre
  float milestoneBase = 200;          // metres
  float nextMilestoneIncrease = 150;  // per cent
  engine::Ref<Health> health;

  float start = 0;
  float distance = 0;
  float lastUpdate = 0;
  float nextMilestone = 0;
  int milestonesHit = 0;

  float GetDistance() const { return distance; }
  // The first rung, grown (2 + p) times per milestone, plus d.
  float GetNextMilestone(int milestones, float d) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  // The first rung: milestoneBase grown once by the increase.
  float FirstMilestone() const;
  void Health_OnHealthUpdated(int health);
};

}  // namespace game
