#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/text.h"
#include "ui/custom_popup.h"

namespace game {

// Asks the player to approve a payment: header, text with the cost, icon, confirm and cancel. A
// payment the player cannot make turns confirm into "BUY MORE", which shows the shop instead.
class ConfirmationPopup : public CustomPopup {
 public:
  std::string popupSprite;    // designer-set default icon
  engine::Event<> OnConfirm;  // cleared once its actions ran
  engine::Event<> AfterConfirm;
  engine::Ref<engine::Image> spriteRenderer;
  engine::Ref<engine::Text> headerTextUI;
  engine::Ref<engine::Text> confirmationTextUI;
  engine::Ref<engine::Text> costTextUI;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Entity> store;  // designer-set shop view

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // "{0}" in text becomes the cost, "{1}" the arguments, joined by ", ".
  void Init(const std::string& header, const std::string& text, float cost, const std::string& icon,
            bool canUse, const std::vector<std::string>& args);
  void AddStoreListener();

  // The cost as the labels show it: the shortest decimal form, 3 for 3.0 and 2.5 for 2.5.
  static std::string FormatCost(float cost);

 private:
  void AddListeners();
  void RemoveListeners();
  void OnConfirmAction();
  void ClearOnConfirm();
  void CancelAction();
  void OpenStore();
  engine::Task CO_Confirm();
};

}  // namespace game
