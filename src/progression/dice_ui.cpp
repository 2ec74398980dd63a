/*
 * Takes payment for a roll, starts the die and adds its result to the stored moves. A click on the
 * roll button spends a free roll or coins first, while the advert path starts the die without
 * spending. Both paths then meet in the die's events: its start locks the buttons, and its stop
 * credits the moves and unlocks them. The subscriptions last from OnEnable to OnDisable, so
 * results are credited only while the popup is enabled.
 */
#include "progression/dice_ui.h"

#include "engine/errors.h"
#include "monetisation/ad_player.h"
#include "progression/designer_format.h"
#include "progression/item_manager.h"

namespace game {

void DiceUI::OnCreate() {
  if (engine::Button* button = confirmButton.Get()) button->interactable = true;
  // Set before the first roll, since the die's own range is 0 to 0 until Init.
  if (DiceRollUI* die = diceRoll.Get()) die->Init(min, max);
  UpdateUI();
}

void DiceUI::OnEnable() {
  if (engine::Button* button = confirmButton.Get()) {
    button->onClick.AddListener(this, &DiceUI::OnPointerClick);
  }
  if (DiceRollUI* die = diceRoll.Get()) {
    die->OnStartRoll.Subscribe(this, &DiceUI::DiceRollUI_OnStartRoll);
    die->OnStopRoll.Subscribe(this, &DiceUI::DiceRollUI_OnStopRoll);
  }
}

void DiceUI::OnDisable() {
  if (engine::Button* button = confirmButton.Get()) {
    button->onClick.RemoveListener(this, &DiceUI::OnPointerClick);
  }
  DiceRollUI* die = diceRoll.Get();
  if (!die) return;
  // Closing the popup mid-roll would otherwise lose a roll already paid for; finished while
  // still subscribed, so its moves are added here and only here.
  die->FinishRoll();
  die->OnStartRoll.Unsubscribe(this, &DiceUI::DiceRollUI_OnStartRoll);
  die->OnStopRoll.Unsubscribe(this, &DiceUI::DiceRollUI_OnStopRoll);
}

void DiceUI::FreeRollByAd() {
  AdPlayer* ads = AdPlayer::Instance();
  if (!ads) throw engine::InvalidOperationError("No ad player for the dice popup's advert");
  ads->PlayRewarded(this, [this] {
    // The die is looked up when the callback runs, not when the advert is asked for.
    if (DiceRollUI* die = diceRoll.Get()) die->StartRoll();
  });
}

void DiceUI::OnPointerClick() {
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory || !inventory->freeRolls || !inventory->coin) {
    throw engine::InvalidOperationError("No inventory to pay a dice roll with");
  }
  const Item* freeRolls = inventory->GetItem(*inventory->freeRolls);
  const Item* coins = inventory->GetItem(*inventory->coin);
  // With 2 free rolls one is spent and the coins stay untouched; with none, and fewer coins than
  // coinCost, the click ends without a roll or any change.
  if (freeRolls->amount > 0) {
    inventory->Spend(*freeRolls, 1);
  } else if (coins->amount < coinCost) {
    return;
  } else {
    inventory->Spend(*coins, coinCost);
  }
  if (DiceRollUI* die = diceRoll.Get()) die->StartRoll();
  // The labels are not tied to inventory events, so they are refreshed here after the spend.
  UpdateUI();
}

void DiceUI::UpdateUI() {
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory || !inventory->freeRolls) return;
  const Item* freeRolls = inventory->GetItem(*inventory->freeRolls);
  // A free-roll item the inventory does not list counts as 0, which shows the coin price.
  const int free = freeRolls ? freeRolls->amount : 0;
  engine::Text* remaining = freeRollsRemainingText.Get();
  engine::Text* cost = rollCostText.Get();
  // With the default templates, 3 left reads "Free Rolls Remaining: 3" and "FREE"; 0 left reads
  // "Free Rolls Remaining: NONE" and "1".
  if (free <= 0) {
    if (remaining) remaining->text = FormatDesigner(freeRollsRemainingTextTemplate, "NONE");
    if (cost) cost->text = FormatDesigner(rollCostTextTemplate, coinCost);
  } else {
    if (remaining) remaining->text = FormatDesigner(freeRollsRemainingTextTemplate, free);
    if (cost) cost->text = FormatDesigner(rollCostTextTemplate, "FREE");
  }
}

void DiceUI::SetButtonsInteractable(bool interactable) {
  if (engine::Button* button = confirmButton.Get()) button->interactable = interactable;
  if (engine::Button* button = adButton.Get()) button->interactable = interactable;
}

void DiceUI::DiceRollUI_OnStartRoll() {
  SetButtonsInteractable(false);
}

void DiceUI::DiceRollUI_OnStopRoll(int result) {
  if (ItemManager* inventory = ItemManager::Instance(); inventory && inventory->moves) {
    // The face is the number of moves: a result of 4 adds 4.
    inventory->AddAmount(*inventory->moves, result);
  }
  SetButtonsInteractable(true);
}

}  // namespace game
