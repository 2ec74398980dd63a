/*
 * Registers what the store's layouts can name, checks those layouts, and builds the shop of a
 * scene from the loaded ShopContent. BuildShop creates a purchase manager holding the bundles,
 * then the store screen, and fills its two places with one entry per row and one per offer. Each
 * entry is built from a layout, spaced evenly across its place and initialised with the bundle it
 * sells. CheckShopLayouts looks up the same layouts and places by the same names, so the two
 * functions must change together.
 */
#include "content/shop_screen.h"

#include <string>

#include "content/game_content.h"
#include "content/template_parts.h"
#include "content/widget_layout.h"
#include "engine/entity.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "monetisation/purchase_able_item.h"
#include "monetisation/purchase_manager.h"
#include "monetisation/shop_item_ui.h"
#include "monetisation/shop_listener.h"
#include "monetisation/shop_offer_ui.h"
#include "platform/purchase_button.h"
#include "platform/purchases.h"
#include "ui/openable.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// The places of the store screen that its rows are built into.
constexpr const char* REAL_MONEY = "Panel/RealMoney";
// Like REAL_MONEY, a path inside the "store_screen" layout; renaming the widget there means
// changing it here.
constexpr const char* FOR_COINS = "Panel/ForCoins";

// The pointer leads into the given shop's bundles and is null for an unknown id. Both callers
// dereference it at once, relying on the checks LoadShop made.
const game::ShopItem* FindBundle(const ShopContent& shop, const std::string& id) {
  for (const game::ShopItem& listed : shop.bundles) {
    if (listed.id == id) return &listed;
  }
  return nullptr;
}

// One of count entries side by side across the place, at its layout's size.
engine::Entity& Entry(engine::Entity& place, const WidgetLayout& layout, std::string name,
                      size_t index, size_t count) {
  // The layout is built before the rectangle is fetched, so that sizeDelta is the size the layout
  // gave. The entry must have a RectTransform by then, since it is used without a test.
  engine::Entity& entry = place.CreateChild(std::move(name));
  layout.Build(entry);
  auto* rect = entry.GetComponent<engine::RectTransform>();
  // The centre of slot index when the width is cut into count equal slots. With four entries the
  // centres lie at 0.125, 0.375, 0.625 and 0.875; a single entry sits at 0.5. Count is never zero
  // here, because the callers' loops do not run on an empty list.
  const float across = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
  // Passing sizeDelta back keeps the size and changes only the place, halfway up.
  rect->SetAnchored({across, 0.5f}, rect->sizeDelta);
  return entry;
}

void RegisterShopComponents(ComponentRegistry& components) {
  components.Add<game::Openable>("Openable")
      .Field("OnOpen", &game::Openable::OnOpen)
      .Field("OnClose", &game::Openable::OnClose);
  components.Add<game::ShopItemUI>("ShopItemUI")
      .Field("purchaseButton", &game::ShopItemUI::purchaseButton)
      .Field("titleText", &game::ShopItemUI::titleText)
      .Field("bonusText", &game::ShopItemUI::bonusText)
      .Field("amountText", &game::ShopItemUI::amountText)
      .Field("priceText", &game::ShopItemUI::priceText)
      .Field("iconRenderer", &game::ShopItemUI::iconRenderer)
      .Field("itemIconRenderer", &game::ShopItemUI::itemIconRenderer);
  components.Add<game::ShopListener>("ShopListener");
  components.Add<platform::PurchaseButton>("PurchaseButton")
      .Field("onPurchaseComplete", &platform::PurchaseButton::onPurchaseComplete)
      .Field("onPurchaseFailed", &platform::PurchaseButton::onPurchaseFailed);
  components.Add<game::PurchaseAbleItem>("PurchaseAbleItem");
  components.Add<game::ShopOfferUI>("ShopOfferUI")
      .Field("iconRenderer", &game::ShopOfferUI::iconRenderer)
      .Field("titleText", &game::ShopOfferUI::titleText)
      .Field("costIconRenderer", &game::ShopOfferUI::costIconRenderer)
      .Field("priceText", &game::ShopOfferUI::priceText)
      .Field("purchaseItem", &game::ShopOfferUI::purchaseItem);
}

void RegisterShopActions(ActionRegistry& actions) {
  // While the store shows, the popup manager counts the shop as open.
  actions.Global("popups.storeShown", [] {
    // Without a manager instance both of these actions do nothing.
    if (game::UIManager* popups = game::UIManager::Instance()) popups->StoreOpen(true);
  });
  actions.Global("popups.storeHidden", [] {
    if (game::UIManager* popups = game::UIManager::Instance()) popups->StoreOpen(false);
  });
  // Switches off the entity that carries the Openable, so the component belongs on the root of
  // what should vanish.
  actions.On<game::Openable>("openable.hide", "an Openable",
                             [](game::Openable& shown) { shown.GetEntity().SetActive(false); });
  // Unlike the other actions here, this one takes an argument: the product bought, which is passed
  // on to the listener.
  actions.On<game::ShopListener, const platform::Product&>(
      "shop.grantPurchase", "a ShopListener",
      [](game::ShopListener& listener, const platform::Product& product) {
        listener.OnPurchaseComplete(product);
      });
}

}  // namespace

void CheckShopLayouts(const GameContent& content) {
  const WidgetLayout& store = content.Layout("store_screen");
  // The results are dropped; the lookups are made only so that they can fail.
  store.Place(REAL_MONEY);
  store.Place(FOR_COINS);
  content.Layout("store_row");
  content.Layout("store_offer");
}

engine::Entity& BuildShop(engine::Scene& scene, const GameContent& content) {
  const ShopContent& shop = content.Shop();
  scene.CreateEntity("Shop").AddComponent<game::PurchaseManager>().shopItems = shop.bundles;

  const WidgetLayout& storeLayout = content.Layout("store_screen");
  const WidgetLayout& rowLayout = content.Layout("store_row");
  const WidgetLayout& offerLayout = content.Layout("store_offer");
  engine::Entity& store = scene.CreateEntity(STORE_ENTITY);
  // Must come before the two slot lookups below, which search the store for places this call
  // creates.
  storeLayout.Build(store);

  // Each row is the store's product with the row's own pictures and bonus.
  engine::Entity& realMoney = WidgetSlot<engine::Entity>(REAL_MONEY).In(store);
  for (size_t i = 0; i < shop.rows.size(); ++i) {
    const ShopContent::Row& row = shop.rows[i];
    // The entity is named after the product id, and the offers further down after their bundle id.
    engine::Entity& entry = Entry(realMoney, rowLayout, row.product, i, shop.rows.size());
    // A row layout without a ShopItemUI still gives an entry, but none of the row's data reaches
    // it.
    if (auto* ui = entry.GetComponent<game::ShopItemUI>()) {
      // The row's own pictures and bonus are set before Init, so they are in place when it runs.
      ui->icon = row.icon;
      ui->bonusIcon = row.bonusIcon;
      ui->bonus = row.bonus;
      ui->Init(*FindBundle(shop, row.product));  // the content has checked there is one
    }
  }
  engine::Entity& forCoins = WidgetSlot<engine::Entity>(FOR_COINS).In(store);
  for (size_t i = 0; i < shop.offers.size(); ++i) {
    engine::Entity& entry = Entry(forCoins, offerLayout, shop.offers[i], i, shop.offers.size());
    if (auto* offer = entry.GetComponent<game::ShopOfferUI>()) {
      // Safe to dereference because LoadShop refuses an offer whose id matches no bundle.
      offer->Init(*FindBundle(shop, shop.offers[i]));
    }
  }
  // Hidden only once all its entries are built and initialised.
  store.SetActive(false);
  return store;
}

void RegisterShopParts(GameContent& content) {
  RegisterShopComponents(content.MutableComponents());
  RegisterShopActions(content.MutableActions());
}

}  // namespace content
