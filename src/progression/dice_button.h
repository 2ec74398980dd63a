#pragma once

#include <string>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

// A priced dice offer: its price and its largest face, and a click that takes the offer once
// until Reset.
class DiceButton : public engine::Component {
 public:
  engine::Event<DiceButton&> OnClick;

  // Designer-set.
  int cost = 1;
  int minDice = 1;
  int maxDice = 6;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Text> diceText;
  std::string costTextTemplate = "{0} coin{1}";  // {1} is "s" from a cost of 2
  std::string diceTextTemplate = "Dice {0}";
  engine::Ref<engine::Button> button;  // the one on this entity when not set

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  int GetCost() const { return cost; }
  int GetMinDice() const { return minDice; }
  int GetMaxDice() const { return maxDice; }
  // Makes the button clickable again.
  void Reset();

 private:
  void Button_OnClick();
};

}  // namespace game
