/*
 * Keeps a label on the result of GetScore, redrawing it on enabling and whenever one of the
 * counters announces a change.
 */
#include "runner/score_total.h"

#include "engine/text.h"

namespace game {

void ScoreTotal::OnEnable() {
  for (const engine::Ref<ScoreManager>& counter : counters) {
    if (counter) counter->OnScoreChanged.Subscribe(this, &ScoreTotal::ScoreManager_OnScoreChanged);
  }
  // Counters may have gained while this was disabled and not listening.
  Show();
}

void ScoreTotal::OnDisable() {
  for (const engine::Ref<ScoreManager>& counter : counters) {
    if (counter) {
      counter->OnScoreChanged.Unsubscribe(this, &ScoreTotal::ScoreManager_OnScoreChanged);
    }
  }
}

void ScoreTotal::ScoreManager_OnScoreChanged(float) {
  Show();
}

void ScoreTotal::Show() {
  if (text) ScoreManager::ShowScore(*text, GetScore());
}

}  // namespace game
