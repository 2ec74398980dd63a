#include "monetisation/shop_listener.h"

#include "engine/log.h"
#include "monetisation/purchase_manager.h"

namespace game {

void ShopListener::OnPurchaseComplete(const platform::Product& product) {
  PurchaseManager* manager = PurchaseManager::Instance();
  if (!manager) {
    // Paid for and not granted: the one failure here a player would want found.
    engine::Log::Error("Purchase of " + product.id + " went wrong! No purchase manager");
    return;
  }
  manager->ProcessItemPurchase(product);
}

}  // namespace game
