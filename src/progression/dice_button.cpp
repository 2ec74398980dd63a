/*
 * Fills in the cost and dice labels once at creation and turns a button click into a single
 * OnClick raise. Clicks are heard only between OnEnable and OnDisable.
 */
#include "progression/dice_button.h"

#include "engine/entity.h"
#include "progression/designer_format.h"

namespace game {

void DiceButton::OnCreate() {
  if (!button) button = GetComponent<engine::Button>();
  if (engine::Text* label = costText.Get()) {
    // With the default template a cost of 1 reads "1 coin" and 2 reads "2 coins".
    label->text = FormatDesigner(costTextTemplate, cost, cost >= 2 ? "s" : "");
  }
  if (engine::Text* label = diceText.Get()) label->text = FormatDesigner(diceTextTemplate, maxDice);
}

void DiceButton::OnEnable() {
  if (engine::Button* clickable = button.Get()) {
    clickable->onClick.AddListener(this, &DiceButton::Button_OnClick);
  }
}

void DiceButton::OnDisable() {
  if (engine::Button* clickable = button.Get()) clickable->onClick.RemoveAllListeners();
}

void DiceButton::Reset() {
  if (engine::Button* clickable = button.Get()) clickable->interactable = true;
}

void DiceButton::Button_OnClick() {
  // Switched off before the raise, so a listener that calls Reset leaves it clickable.
  if (engine::Button* clickable = button.Get()) clickable->interactable = false;
  OnClick.Raise(*this);
}

}  // namespace game
