/*
 * Handles one purchase at a time: Purchase looks the product up, stores a pending copy and returns
 * its ticket. Confirm and Cancel answer it directly, while OnFrameStage answers by itself unless
 * the mode is Ask; both ways end in Reply, which raises the outcome with the same ticket. Tickets
 * count up from 1, so 0 tells the caller that the purchase was refused.
 */
#include "platform/simulated_purchases.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/runtime.h"

namespace platform {

SimulatedPurchases::SimulatedPurchases(engine::Runtime& runtime) : runtime_(runtime) {}

SimulatedPurchases& SimulatedPurchases::Get() {
  return engine::Runtime::Current().Module<SimulatedPurchases>();
}

const Product* SimulatedPurchases::FindProduct(std::string_view productId) const {
  for (const Product& product : catalogue_) {
    // The pointer leads into the catalogue, so it holds only until SetCatalogue replaces the list.
    if (product.id == productId) return &product;
  }
  return nullptr;
}

uint64_t SimulatedPurchases::Purchase(std::string_view productId) {
  const Product* product = FindProduct(productId);
  if (!product) {
    engine::Log::Warning("The store sells no product " + std::string(productId));
    return 0;
  }
  if (pending_) {
    engine::Log::Warning("The store is still answering another purchase");
    return 0;
  }
  pending_ = PendingPurchase{++lastTicket_, *product};
  pendingSinceFrame_ = runtime_.time.frameCount;
  return lastTicket_;
}

void SimulatedPurchases::Confirm() {
  Reply(true);
}

void SimulatedPurchases::Cancel() {
  Reply(false);
}

void SimulatedPurchases::OnFrameStage(engine::FrameStage stage) {
  if (stage != engine::FrameStage::Input || !pending_ || answer == Answer::Ask) return;
  // A purchase made in frame 7 is answered automatically in frame 8 at the earliest.
  if (runtime_.time.frameCount == pendingSinceFrame_) return;
  Reply(answer == Answer::Approve);
}

void SimulatedPurchases::Reply(bool paid) {
  if (!pending_) return;
  // Taken out before the raise: a second answer, or a listener buying again, finds none waiting.
  PendingPurchase answered = std::move(*pending_);
  // Moving the value out leaves the optional engaged, so it must be emptied explicitly.
  pending_.reset();
  if (paid) {
    ++completed_;
    purchaseCompleted.Raise(answered.ticket, answered.product);
  } else {
    purchaseCancelled.Raise(answered.ticket, answered.product);
  }
}

}  // namespace platform
