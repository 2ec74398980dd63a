/*
 * Accumulates a score from gains scaled by two factors and writes it to labels. Upgrades set
 * internalMultiplier at creation, while UpdateMultiplier changes the other factor later. AddScore
 * applies both to the new gain only, so points already scored keep their value.
 */
#include "runner/score_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "engine/text.h"
#include "progression/upgrade_manager.h"

namespace game {

namespace {

// To the nearest whole number, halves to even, as the labels and the bought factor round.
long long RoundHalfEven(float value) {
  return static_cast<long long>(std::nearbyint(static_cast<double>(value)));
}

// Written into the label's own storage, so updating a label every frame allocates nothing.
void Show(engine::Text& label, std::string_view format, long long value) {
  char buffer[32];
  const auto written = fmt::format_to_n(buffer, std::size(buffer), fmt::runtime(format), value);
  // The reported size is the full length the text would need, which may exceed the buffer, so the
  // copy is capped at what was written.
  label.text.assign(buffer, std::min(written.size, std::size(buffer)));
}

}  // namespace

void ScoreManager::OnCreate() {
  if (upgrades) ApplyUpgrades(upgrades->GetUpgrades(false));
}

void ScoreManager::AddScore(float value) {
  // A gain of 2 at multiplier 3 and internalMultiplier 2 adds 12.
  score += static_cast<float>(multiplier * internalMultiplier) * value;
  if (text) ShowScore(*text, score);
  // Raised last, so a listener that sums the counters finds this gain included.
  OnScoreChanged.Raise(score);
}

float ScoreManager::Total(const std::vector<engine::Ref<ScoreManager>>& counters) {
  float total = 0;
  for (const engine::Ref<ScoreManager>& counter : counters) {
    if (counter) total += counter->GetScore();
  }
  return total;
}

void ScoreManager::ShowScore(engine::Text& label, float score) {
  Show(label, SCORE_FORMAT, RoundHalfEven(score));
}

void ScoreManager::UpdateMultiplier(int newMultiplier) {
  multiplier = newMultiplier;
  if (multiplierText)
    Show(*multiplierText, MULTIPLIER_FORMAT,
         static_cast<long long>(multiplier) * internalMultiplier);
}

void ScoreManager::ApplyUpgrade(const PowerUpgrade& upgrade) {
  if (upgrade.index == INTERNAL_MULTIPLIER_INDEX) {
    internalMultiplier = static_cast<int>(RoundHalfEven(upgrade.value));
  }
}

}  // namespace game
