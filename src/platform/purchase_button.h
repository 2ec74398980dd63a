#pragma once

#include <cstdint>
#include <string>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/content_event.h"
#include "engine/object.h"
#include "platform/purchases.h"

namespace platform {

// The store's own buy button: a press on the widget button of its entity asks the store for its
// product, and the purchase it started raises onPurchaseComplete once, when the store completes
// it. Only an enabled purchase button takes presses; one left disabled waits for code to set its
// product and enable it. It hears the store from creation to destruction, so a purchase answered
// while its row is hidden is still delivered.
class PurchaseButton : public engine::Component {
 public:
  std::string productId;
  engine::ContentEvent<const Product&> onPurchaseComplete;
  engine::ContentEvent<const Product&> onPurchaseFailed;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // What a press does. False when the store refused at once.
  bool Purchase();
  bool IsWaiting() const { return ticket_ != 0; }

 private:
  void Press() { Purchase(); }
  void Store_OnPurchaseCompleted(uint64_t ticket, const Product& product);
  void Store_OnPurchaseCancelled(uint64_t ticket, const Product& product);

  engine::Ref<engine::Button> button_;
  uint64_t ticket_ = 0;
};

}  // namespace platform
