#pragma once

#include <string>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/text.h"
#include "progression/dice_roll_ui.h"

namespace game {

// The dice popup: a roll paid with a free roll when one is left, else with coins, or given for a
// rewarded ad; the result is added to the world map's moves.
class DiceUI : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Button> confirmButton;  // the roll button
  engine::Ref<engine::Button> adButton;       // its click is wired to FreeRollByAd in the content
  engine::Ref<DiceRollUI> diceRoll;
  int coinCost = 1;  // coins per roll when no free roll is left
  int min = 1, max = 6;
  engine::Ref<engine::Text> freeRollsRemainingText;
  engine::Ref<engine::Text> rollCostText;
  std::string freeRollsRemainingTextTemplate = "Free Rolls Remaining: {0}";
  std::string rollCostTextTemplate = "{0}";

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Rolls for a watched rewarded ad; nothing is spent, and a failed ad gives nothing.
  void FreeRollByAd();

 private:
  void OnPointerClick();
  void UpdateUI();
  void SetButtonsInteractable(bool interactable);
  void DiceRollUI_OnStartRoll();
  void DiceRollUI_OnStopRoll(int result);
};

}  // namespace game
