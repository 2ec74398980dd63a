/*
 * Reads the shop's data into the ShopContent held by GameContent and checks every cross-reference
 * on the way. Products and bundles are read first, because the later checks look ids up in those
 * two lists. Then each product is matched to a bundle, each real-money row to a product, and each
 * coin offer to a bundle with a payWith item. A broken entry is reported through Fail on its own
 * node, so the message points at the place in the file.
 */
#include <set>
#include <string>

#include "content/content_files.h"
#include "content/game_content.h"
#include "content/json_node.h"

namespace content {
namespace {

// Relies on Fail not returning, since the pointer is dereferenced right after it. Items must be in
// the content before the shop is read, or their keys are not found here.
game::Item& ItemNamed(const JsonNode& node, const GameContent& content) {
  const std::string key = node.Id();
  game::Item* item = content.FindItem(key);
  if (!item) node.Fail("no item has the key \"" + key + "\"");
  return *item;
}

void ReadProducts(const JsonNode& list, ShopContent& shop) {
  std::set<std::string> ids;
  for (size_t i = 0; i < list.Size(); ++i) {
    JsonNode entry = list.At(i);
    entry.OnlyFields({"id", "title", "priceText", "payout"});
    platform::Product product{entry["id"].Id(), entry["title"].Id(), entry["priceText"].Id(),
                              entry["payout"].Float()};
    // The second member of insert's result is false when the id was already in the set.
    if (!ids.insert(product.id).second)
      entry["id"].Fail("the product id \"" + product.id + "\" is used twice");
    // Zero passes; only a payout below it is refused.
    if (product.payout < 0) entry["payout"].Fail("a payout cannot be negative");
    shop.products.push_back(std::move(product));
  }
}

void ReadBundles(const JsonNode& list, const GameContent& content, ShopContent& shop) {
  // Kept apart from the product ids: a bundle has to be able to repeat a product's id, as that is
  // how the two are linked.
  std::set<std::string> ids;
  for (size_t i = 0; i < list.Size(); ++i) {
    JsonNode entry = list.At(i);
    entry.OnlyFields({"id", "purchaseText", "items", "payWith", "price"});
    game::ShopItem bundle;
    bundle.id = entry["id"].Id();
    // The shop grants the first bundle of an id, so a second one would never be sold.
    if (!ids.insert(bundle.id).second)
      entry["id"].Fail("the bundle id \"" + bundle.id + "\" is used twice");
    bundle.purchaseText = entry["purchaseText"].Id();
    JsonNode items = entry["items"];
    if (items.Size() == 0) items.Fail("a bundle grants at least one item");
    for (size_t j = 0; j < items.Size(); ++j) {
      JsonNode granted = items.At(j);
      granted.OnlyFields({"item", "quantity"});
      const int quantity = granted["quantity"].Int();
      if (quantity <= 0) granted["quantity"].Fail("a bundle grants more than none");
      bundle.items.push_back({&ItemNamed(granted["item"], content), quantity});
    }
    // Both fields or neither: the two answers differ exactly when one of them is missing.
    if (entry.Has("payWith") != entry.Has("price"))
      entry.Fail("a bundle sold for an item names both payWith and price");
    if (entry.Has("payWith")) {
      // Set only for a bundle with a price in an item; LoadShop refuses a coin offer whose payWith
      // is null.
      bundle.payWith = &ItemNamed(entry["payWith"], content);
      bundle.price = entry["price"].Int();
      if (bundle.price < 0) entry["price"].Fail("a price cannot be negative");
    }
    shop.bundles.push_back(std::move(bundle));
  }
}

// Returns a pointer into shop.bundles, which holds only until that vector grows, so LoadShop calls
// it after ReadBundles has finished. Null means no bundle has the id.
const game::ShopItem* FindBundle(const ShopContent& shop, std::string_view id) {
  for (const game::ShopItem& bundle : shop.bundles) {
    if (bundle.id == id) return &bundle;
  }
  return nullptr;
}

bool Sells(const ShopContent& shop, std::string_view productId) {
  for (const platform::Product& product : shop.products) {
    if (product.id == productId) return true;
  }
  return false;
}

}  // namespace

// shop.json: the store's catalogue of real-money products, the bundles the shop grants (a
// product's bundle carries its id), and the rows of the store screen.
void LoadShop(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"products", "bundles", "store"});
  ShopContent& shop = content.MutableShop();
  ReadProducts(file["products"], shop);
  ReadBundles(file["bundles"], content, shop);
  // Read again for the nodes to blame. ReadProducts adds one product per node in file order, so
  // index i means the same product in both lists, provided shop.products was empty before this
  // load.
  JsonNode products = file["products"];
  for (size_t i = 0; i < products.Size(); ++i) {
    // Paid for and granting nothing is the one purchase a player must never make.
    if (!FindBundle(shop, shop.products[i].id))
      products.At(i)["id"].Fail("no bundle grants the product \"" + shop.products[i].id + "\"");
  }

  JsonNode store = file["store"];
  store.OnlyFields({"realMoney", "forCoins"});
  JsonNode rows = store["realMoney"];
  for (size_t i = 0; i < rows.Size(); ++i) {
    JsonNode entry = rows.At(i);
    entry.OnlyFields({"product", "icon", "bonusIcon", "bonus"});
    ShopContent::Row row{entry["product"].Id(), entry.String("icon", ""),
                         entry.String("bonusIcon", ""), entry.String("bonus", "")};
    if (!Sells(shop, row.product))
      entry["product"].Fail("the store sells no product \"" + row.product + "\"");
    shop.rows.push_back(std::move(row));
  }
  JsonNode offers = store["forCoins"];
  for (size_t i = 0; i < offers.Size(); ++i) {
    std::string id = offers.At(i).Id();
    const game::ShopItem* bundle = FindBundle(shop, id);
    if (!bundle) offers.At(i).Fail("no bundle has the id \"" + id + "\"");
    if (!bundle->payWith) offers.At(i).Fail("the bundle \"" + id + "\" has no price in an item");
    // Moved last, because the messages above still need the id.
    shop.offers.push_back(std::move(id));
  }
}

}  // namespace content
