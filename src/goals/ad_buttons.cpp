/*
 * Whenever the end screen's buttons are enabled, writes the next continue's price on the coin
 * button, or makes that button unusable when it cannot be paid.
 */
#include "goals/ad_buttons.h"

#include <string>

#include "engine/button.h"
#include "engine/entity.h"
#include "progression/item_manager.h"

namespace game {

void AdButtons::OnEnable() {
  GameDataUI::OnEnable();
  const ContinueLevel* continuing = continueLevel.Get();
  const int cost = continuing ? continuing->NextCoinCost() : -1;
  ItemManager* inventory = ItemManager::Instance();
  // A price of 0 can still be affordable; the -1 for no continue left cannot.
  const bool affordable =
      cost >= 0 && inventory && inventory->coin && inventory->CanSpend(*inventory->coin, cost);
  if (affordable) {
    if (engine::Text* label = coinButtonText.Get()) {
      label->text = "PAY " + std::to_string(cost) + " COINS";
    }
    return;
  }
  if (engine::Entity* button = coinButton.Get()) {
    if (auto* widget = button->GetComponent<engine::Button>()) widget->interactable = false;
  }
}

}  // namespace game
