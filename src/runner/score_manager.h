#pragma once

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "progression/i_upgradable.h"

namespace engine {
class Text;
}

namespace game {

class UpgradeManager;

// A score counter: gains times the milestone multiplier times a factor bought as an upgrade, shown
// on its labels. What feeds it is up to the kind of counter.
class ScoreManager : public engine::Component, public IUpgradable {
 public:
  // The upgrade step that sets the extra factor.
  static constexpr int INTERNAL_MULTIPLIER_INDEX = 2;
  static constexpr std::string_view SCORE_FORMAT = "{0}";
  static constexpr std::string_view MULTIPLIER_FORMAT = "x{0}";

  // The score after each gain.
  engine::Event<float> OnScoreChanged;

  // Designer-set.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> multiplierText;  // none shows no multiplier
  const UpgradeManager* upgrades = nullptr;  // none buys nothing

  float score = 0;
  int multiplier = 1;
  int internalMultiplier = 1;

  float GetScore() const { return score; }
  engine::Text* GetUGUI() const { return text.Get(); }
  void AddScore(float value);
  void UpdateMultiplier(int newMultiplier);
  void ResetMultiplier() { UpdateMultiplier(1); }
  // Replaces the factor rather than compounding it, so only the last bought step counts.
  void ApplyUpgrade(const PowerUpgrade& upgrade) override;

  void OnCreate() override;

  // The sum of the counters' scores; counters gone count nothing.
  static float Total(const std::vector<engine::Ref<ScoreManager>>& counters);
  // Shows a score as every score label does: whole, halves to even.
  static void ShowScore(engine::Text& label, float score);

 protected:
  // Only its kinds are placed on entities.
  ScoreManager() = default;
};

}  // namespace game
