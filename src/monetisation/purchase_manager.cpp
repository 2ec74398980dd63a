/*
 * Grants bundles from one list by two routes that meet in ProcessPurchase. A store product goes
 * there directly, its payment already made; a bundle priced in a game item is first checked and
 * charged, inside a save group committed only after the grant succeeds. Shortfall changes nothing
 * and only words the reason for a refusal.
 */
#include "monetisation/purchase_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/save_data.h"
#include "engine/log.h"
#include "platform/save_group.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"

namespace game {

namespace {
void LogNoBundle(std::string_view productId) {
  engine::Log::Error("Purchase of " + std::string(productId) + " went wrong! No product found");
}
}  // namespace

// The pointer aims into shopItems, so adding or removing bundles can leave it dangling.
const ShopItem* PurchaseManager::FindShopItem(std::string_view id) const {
  for (const ShopItem& shopItem : shopItems) {
    if (shopItem.id == id) return &shopItem;
  }
  return nullptr;
}

bool PurchaseManager::ProcessItemPurchase(const platform::Product& product) {
  return ProcessPurchase(product.id, product.title);
}

bool PurchaseManager::ProcessItemPurchase(const ShopItem& shopItem) {
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory || !shopItem.payWith) return false;
  if (!inventory->CanSpend(*shopItem.payWith, shopItem.price)) return false;
  // Looked up before the price is taken: a bundle listed under another id must not cost anything.
  if (!FindShopItem(shopItem.id)) {
    LogNoBundle(shopItem.id);
    return false;
  }
  // The price and the bundle land in the save together: never paid for and missing.
  platform::SaveGroup group(SaveData::Store());
  inventory->Spend(*shopItem.payWith, shopItem.price);
  // ProcessPurchase fails only without a bundle or an inventory, and both were checked before the
  // spending. Its own save group opens and commits while this one is still open.
  if (!ProcessPurchase(shopItem.id, shopItem.purchaseText)) return false;
  group.Commit();
  return true;
}

std::string PurchaseManager::Shortfall(const ShopItem& shopItem) const {
  ItemManager* inventory = ItemManager::Instance();
  // Without an inventory or a paying item there is nothing to compare, so an empty result alone
  // does not prove that the purchase would succeed.
  if (!inventory || !shopItem.payWith) return {};
  const Item* held = inventory->GetItem(shopItem.payWith->key);
  // An item the inventory does not hold counts as zero: a price of 400 then reads "400 needed, 0
  // held."
  const int amount = held ? held->GetAmount() : 0;
  if (amount >= shopItem.price) return {};
  std::string what =
      shopItem.payWith->name.empty() ? shopItem.payWith->key : shopItem.payWith->name;
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char can produce.
  std::transform(what.begin(), what.end(), what.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "Not enough " + what + ": " + std::to_string(shopItem.price) + " needed, " +
         std::to_string(amount) + " held.";
}

bool PurchaseManager::ProcessPurchase(std::string_view productId, const std::string& successTitle) {
  const ShopItem* bundle = FindShopItem(productId);
  if (!bundle) {
    LogNoBundle(productId);
    return false;
  }
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory) {
    engine::Log::Error("Purchase of " + std::string(productId) + " went wrong! No inventory");
    return false;
  }
  if (UIManager* popups = UIManager::Instance()) popups->ClosePopup();
  // No path below returns false, so success can be announced before the items are added.
  if (NotificationHandler* notifications = NotificationHandler::Instance()) {
    notifications->ShowNotification(TypeNotification::SUCCESS, "Purchase successful",
                                    "Added " + successTitle + " to your inventory!");
  }
  // One group spans the whole loop, so the bundle's items are committed together, after the last
  // is added.
  platform::SaveGroup group(SaveData::Store());
  for (const ItemAmount& entry : bundle->items) {
    if (entry.item) inventory->AddAmount(*entry.item, entry.quantity);
  }
  group.Commit();
  return true;
}

}  // namespace game
