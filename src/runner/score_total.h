#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "runner/score_manager.h"

namespace engine {
class Text;
}

namespace game {

// The run's score as the player reads it: the sum of the run's score counters, on one label.
class ScoreTotal : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Text> text;
  std::vector<engine::Ref<ScoreManager>> counters;

  float GetScore() const { return ScoreManager::Total(counters); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScoreManager_OnScoreChanged(float score);
  void Show();
};

}  // namespace game
