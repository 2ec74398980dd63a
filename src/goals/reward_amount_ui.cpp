/*
 * Fills one reward row, skipping whichever of label and picture is not set.
 */
#include "goals/reward_amount_ui.h"

namespace game {

void RewardAmountUI::Init(int amount, const std::string& icon) {
  if (engine::Text* label = amountText.Get()) label->text = std::to_string(amount);
  if (engine::Image* picture = image.Get()) picture->sprite = icon;
}

}  // namespace game
