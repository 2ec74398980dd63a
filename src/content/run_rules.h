#pragma once

namespace game {
class Item;
}  // namespace game

namespace content {

// What difficulties.json says of every run whatever its preset: the continue price, the runner's
// caps, the cube input's thresholds, the distance milestones and what a level pays. The reader
// sets every field; the run scene hands them to its components.
struct RunRules {
  int coinsToRestart = 0;

  struct Health {
    int maxHealth = 0;
    int maxShields = 0;
  } health;

  struct Input {
    float swipeDetectionDistance = 0;  // screen pixels
    float doubleClickTime = 0;         // seconds
  } input;

  struct Distance {
    float scaleToMetres = 0;          // world units per metre
    float milestoneBase = 0;          // metres
    float nextMilestoneIncrease = 0;  // per cent
  } distance;

  struct Outcome {
    int maxAds = 0;
    const game::Item* levelCompleteReward = nullptr;
    int rewardAmount = 0;
  } outcome;
};

}  // namespace content
