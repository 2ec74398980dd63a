/*
 * Runs a roll as a timed task that draws a face, waits, then shows it, until the set number of
 * faces has been shown. A roll ends through EndRoll, whether the task runs out or FinishRoll cuts
 * it short, so listeners get one result per roll.
 */
#include "progression/dice_roll_ui.h"

#include "engine/log.h"
#include "engine/random.h"

namespace game {

void DiceRollUI::OnDisable() {
  FinishRoll();
}

void DiceRollUI::Init(int newMin, int newMax) {
  min = newMin;
  max = newMax;
  SetUI(min);
}

void DiceRollUI::StartRoll() {
  if (rolling) return;
  co_RollDice = StartTask(RollDice());
  if (!rolling) co_RollDice = {};  // a roll of no faces is over already
}

void DiceRollUI::FinishRoll() {
  if (!rolling) return;
  // Stopped first, so the task cannot go on to end the same roll a second time.
  StopTask(co_RollDice);
  // Cut after 2 of 5 faces, the roll skips the rest and draws one new face as its result.
  if (facesShown < rolls) {
    current = DrawFace();
    facesShown = rolls;
    SetUI(current);
  }
  EndRoll();
}

engine::Task DiceRollUI::RollDice() {
  rolling = true;
  facesShown = 0;
  OnStartRoll.Raise();
  while (facesShown < rolls) {
    current = DrawFace();
    co_await engine::WaitSeconds(timeBetweenRolls);
    SetUI(current);
    ++facesShown;
  }
  EndRoll();
}

int DiceRollUI::DrawFace() const {
  // Range is given max + 1 so that max can come up: 1 and 6 become Range(1, 7).
  return engine::Random::Range(min, max + 1);
}

const std::string* DiceRollUI::FaceSprite(int val) const {
  if (val < 1 || static_cast<size_t>(val) > diceEyeSprites.size()) return nullptr;
  return &diceEyeSprites[static_cast<size_t>(val - 1)];
}

void DiceRollUI::SetUI(int val) {
  engine::Log::Debug(std::to_string(val));
  shown = val;
  if (!diceEyeSprites.empty()) {
    const std::string& sprite = diceEyeSprites.at(static_cast<size_t>(val - 1));
    if (engine::Image* face = image.Get()) face->sprite = sprite;
  } else if (engine::Text* label = diceText.Get()) {
    label->text = std::to_string(val);
  }
}

// Cleared before the raise, so a listener may start the next roll at once.
void DiceRollUI::EndRoll() {
  rolling = false;
  co_RollDice = {};
  OnStopRoll.Raise(current);
}

}  // namespace game
