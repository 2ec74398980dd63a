#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/runtime_module.h"
#include "platform/purchases.h"

namespace engine {
class Runtime;
}

namespace platform {

// Our own stand-in for a phone's store: it sells the products of its catalogue and takes no money.
// Each purchase waits for an answer. Asked, it waits for Confirm() or Cancel(): the windowed front
// end shows Pending() as a card with NOTICE and both choices, tests and the driver call them by
// code. Approve and Decline answer by themselves at the next frame's input stage, as a real store
// answers later than the call. It steps at FrameStage::Input.
class SimulatedPurchases : public engine::RuntimeModule, public Purchases {
 public:
  static constexpr const char* NOTICE = "Simulated store - no money is involved";

  enum class Answer : uint8_t { Ask, Approve, Decline };

  // The purchase waiting for its answer.
  struct PendingPurchase {
    uint64_t ticket = 0;
    Product product;
  };

  explicit SimulatedPurchases(engine::Runtime& runtime);
  // The current runtime's service, created on first use.
  static SimulatedPurchases& Get();

  Answer answer = Answer::Ask;

  // Replaces what the store sells; a waiting purchase keeps its own copy of its product.
  void SetCatalogue(std::vector<Product> products) { catalogue_ = std::move(products); }
  const std::vector<Product>& Catalogue() const { return catalogue_; }

  const Product* FindProduct(std::string_view productId) const override;
  uint64_t Purchase(std::string_view productId) override;

  const std::optional<PendingPurchase>& Pending() const { return pending_; }
  // The player pays for the waiting purchase: purchaseCompleted, once. Nothing when none waits.
  void Confirm();
  // The player backs out of it: purchaseCancelled. Nothing when none waits.
  void Cancel();

  int CompletedCount() const { return completed_; }

  void OnFrameStage(engine::FrameStage stage) override;

 private:
  void Reply(bool paid);

  engine::Runtime& runtime_;
  std::vector<Product> catalogue_;
  std::optional<PendingPurchase> pending_;
  uint64_t pendingSinceFrame_ = 0;
  uint64_t lastTicket_ = 0;
  int completed_ = 0;
};

}  // namespace platform
