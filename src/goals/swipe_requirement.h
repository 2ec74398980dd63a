#pragma once

#include "goals/requirement.h"
#include "runner/swipe_direction.h"

namespace engine {
struct SceneInfo;
}

namespace game {

// A goal of getting by with at most a number of swipes. It never holds a run open; it only tells
// whether the limit was kept.
class SwipeRequirement : public Requirement {
 public:
  float maxSwipes = 0;  // designer-set

  ~SwipeRequirement() override;

  void Init() override;
  bool IsComplete() const override { return true; }
  bool IsSuccess() const override { return currentValue <= requiredValue; }
  float GetRequiredValue() const override { return requiredValue - currentValue; }

  void InputController_OnSwipe(SwipeDirection direction);
  void SceneManager_OnSceneUnloaded(const engine::SceneInfo& scene);

 private:
  // Assets made and dropped while a runtime lives (tests) leave no callback behind.
  void StopListening();
};

}  // namespace game
