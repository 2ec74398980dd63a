/*
 * Fills a confirmation dialog and decides what its confirm button does: confirm the purchase, or
 * open the store when the item can't be used. Init writes the texts and picks the button's
 * listener, and may be called again with new contents. Enabling puts the confirming listener back,
 * so an Init that should offer the store has to come after it. A confirming press closes the popup
 * first and then raises OnConfirm from a task.
 */
#include "ui/confirmation_popup.h"

#include <string_view>

#include "engine/entity.h"
#include "engine/number_text.h"
#include "ui/ui_manager.h"

namespace game {

namespace {
// The search resumes behind the inserted value, so a value that contains the placeholder is not
// expanded again and the loop ends. The placeholder must not be empty, as an empty one is found at
// every position.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}
}  // namespace

std::string ConfirmationPopup::FormatCost(float cost) {
  return engine::ShortestText(cost);
}

void ConfirmationPopup::OnCreate() {
  Init("", "", 0, popupSprite, true, {});
}

void ConfirmationPopup::OnEnable() {
  AddListeners();
}

void ConfirmationPopup::OnDisable() {
  RemoveListeners();
}

void ConfirmationPopup::Init(const std::string& header, const std::string& text, float cost,
                             const std::string& icon, bool canUse,
                             const std::vector<std::string>& args) {
  const std::string costText = FormatCost(cost);
  if (engine::Text* label = headerTextUI.Get()) label->text = header;
  if (engine::Text* label = confirmationTextUI.Get()) {
    // For args "Shield" and "Magnet" and a cost text of "500", "Buy {1} for {0}?" becomes "Buy
    // Shield, Magnet for 500?".
    std::string joined;
    for (const std::string& arg : args) joined += (joined.empty() ? "" : ", ") + arg;
    std::string formatted = text;
    ReplaceAll(formatted, "{0}", costText);
    ReplaceAll(formatted, "{1}", joined);
    label->text = formatted;
  }
  if (engine::Image* image = spriteRenderer.Get()) image->sprite = icon;
  // Returns before AddListeners, which would swap the store listener for the confirming one.
  if (!canUse) {
    AddStoreListener();
    return;
  }
  if (engine::Text* label = costTextUI.Get()) label->text = costText;
  AddListeners();
}

void ConfirmationPopup::AddStoreListener() {
  if (engine::Text* label = costTextUI.Get()) label->text = "BUY MORE";
  if (engine::Button* button = confirmButton.Get()) {
    button->onClick.RemoveListener(this, &ConfirmationPopup::OnConfirmAction);
    // Removed before being added, so repeated Init calls do not stack up and one press opens the
    // store once.
    button->onClick.RemoveListener(this, &ConfirmationPopup::OpenStore);
    button->onClick.AddListener(this, &ConfirmationPopup::OpenStore);
  }
}

// Creation, enabling and Init all add the listeners; each is kept once, so a press runs it once.
void ConfirmationPopup::AddListeners() {
  if (engine::Button* button = confirmButton.Get()) {
    button->onClick.RemoveListener(this, &ConfirmationPopup::OpenStore);
    button->onClick.RemoveListener(this, &ConfirmationPopup::OnConfirmAction);
    button->onClick.AddListener(this, &ConfirmationPopup::OnConfirmAction);
  }
  if (engine::Button* button = cancelButton.Get()) {
    button->onClick.RemoveListener(this, &ConfirmationPopup::CancelAction);
    button->onClick.AddListener(this, &ConfirmationPopup::CancelAction);
  }
}

void ConfirmationPopup::RemoveListeners() {
  if (engine::Button* button = confirmButton.Get()) {
    button->onClick.RemoveListener(this, &ConfirmationPopup::OnConfirmAction);
  }
  if (engine::Button* button = cancelButton.Get()) button->onClick.RemoveAllListeners();
}

void ConfirmationPopup::OnConfirmAction() {
  if (UIManager* manager = UIManager::Instance()) manager->ClosePopup(&GetEntity());
  StartTask(CO_Confirm());
}

// Handlers serve a single confirmation: the event is emptied right after it is raised, so whoever
// shows the popup next must subscribe again, and old handlers do not run for a new question.
engine::Task ConfirmationPopup::CO_Confirm() {
  OnConfirm.Raise();
  ClearOnConfirm();
  co_await engine::NextFrame();
}

void ConfirmationPopup::ClearOnConfirm() {
  OnConfirm.Clear();
}

void ConfirmationPopup::CancelAction() {
  if (UIManager* manager = UIManager::Instance()) manager->ClosePopup();
}

void ConfirmationPopup::OpenStore() {
  if (engine::Entity* shop = store.Get()) shop->SetActive(true);
}

}  // namespace game
