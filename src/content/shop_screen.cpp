#include "content/shop_screen.h"

#include <string>

#include "content/game_content.h"
#include "content/widget_layout.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "monetisation/purchase_able_item.h"
#include "monetisation/purchase_manager.h"
#include "monetisation/shop_item_ui.h"
#include "monetisation/shop_listener.h"
#include "platform/purchase_button.h"
#include "ui/openable.h"
#include "ui/reward_display.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

struct StoreWidgets {
  explicit StoreWidgets(const WidgetLayout& layout)
      : close(layout.Slot<engine::Button>("Panel/Close")),
        realMoney(layout.Place("Panel/RealMoney")),
        forCoins(layout.Place("Panel/ForCoins")),
        coins(layout.Place("Panel/Coins")),
        coinsValue(layout.Slot<engine::Text>("Panel/Coins/Value")) {}
  WidgetSlot<engine::Button> close;
  WidgetSlot<engine::Entity> realMoney;
  WidgetSlot<engine::Entity> forCoins;
  WidgetSlot<engine::Entity> coins;
  WidgetSlot<engine::Text> coinsValue;
};

struct RowWidgets {
  explicit RowWidgets(const WidgetLayout& layout)
      : icon(layout.Slot<engine::Image>("Icon")),
        title(layout.Slot<engine::Text>("Title")),
        bonus(layout.Slot<engine::Text>("Bonus")),
        itemIcon(layout.Slot<engine::Image>("ItemIcon")),
        amount(layout.Slot<engine::Text>("Amount")),
        buy(layout.Slot<engine::Button>("Buy")),
        price(layout.Slot<engine::Text>("Buy/Price")) {}
  WidgetSlot<engine::Image> icon;
  WidgetSlot<engine::Text> title;
  WidgetSlot<engine::Text> bonus;
  WidgetSlot<engine::Image> itemIcon;
  WidgetSlot<engine::Text> amount;
  WidgetSlot<engine::Button> buy;
  WidgetSlot<engine::Text> price;
};

struct OfferWidgets {
  explicit OfferWidgets(const WidgetLayout& layout)
      : icon(layout.Slot<engine::Image>("Icon")),
        title(layout.Slot<engine::Text>("Title")),
        buy(layout.Slot<engine::Button>("Buy")),
        costIcon(layout.Slot<engine::Image>("Buy/CostIcon")),
        price(layout.Slot<engine::Text>("Buy/Price")) {}
  WidgetSlot<engine::Image> icon;
  WidgetSlot<engine::Text> title;
  WidgetSlot<engine::Button> buy;
  WidgetSlot<engine::Image> costIcon;
  WidgetSlot<engine::Text> price;
};

// One of count entries side by side across the place, at its layout's size.
engine::Entity& Entry(engine::Entity& place, const WidgetLayout& layout, std::string name,
                      size_t index, size_t count) {
  engine::Entity& entry = place.CreateChild(std::move(name));
  layout.Build(entry);
  auto* rect = entry.GetComponent<engine::RectTransform>();
  const float across = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
  rect->SetAnchored({across, 0.5f}, rect->sizeDelta);
  return entry;
}

// A real-money row: the store's own buy button, whose completed purchases a shop listener hands
// to the purchase manager.
void BuildRow(engine::Entity& entry, const RowWidgets& widgets, const ShopContent::Row& row,
              const game::ShopItem& bundle) {
  auto& ui = entry.AddComponent<game::ShopItemUI>();
  ui.icon = row.icon;
  ui.bonusIcon = row.bonusIcon;
  ui.bonus = row.bonus;
  ui.iconRenderer = &widgets.icon.In(entry);
  ui.titleText = &widgets.title.In(entry);
  ui.bonusText = &widgets.bonus.In(entry);
  ui.itemIconRenderer = &widgets.itemIcon.In(entry);
  ui.amountText = &widgets.amount.In(entry);
  ui.priceText = &widgets.price.In(entry);
  engine::Entity& buy = widgets.buy.In(entry).GetEntity();
  auto& purchase = buy.AddComponent<platform::PurchaseButton>();
  ui.purchaseButton = &purchase;
  auto& listener = entry.AddComponent<game::ShopListener>();
  purchase.onPurchaseComplete.AddContentListener(
      &listener,
      [&listener](const platform::Product& product) { listener.OnPurchaseComplete(product); });
  ui.Init(bundle);
}

// An offer for coins: a priced button that asks for confirmation.
void BuildOffer(engine::Entity& entry, const OfferWidgets& widgets, const game::ShopItem& bundle) {
  const game::ItemAmount& first = bundle.items.front();
  widgets.icon.In(entry).sprite = first.item->GetIcon();
  widgets.title.In(entry).text = bundle.purchaseText;
  widgets.costIcon.In(entry).sprite = bundle.payWith->GetIcon();
  widgets.price.In(entry).text = std::to_string(bundle.price);
  engine::Entity& buy = widgets.buy.In(entry).GetEntity();
  buy.AddComponent<game::PurchaseAbleItem>().productId = bundle.id;
}

}  // namespace

void CheckShopLayouts(const GameContent& content) {
  StoreWidgets store(content.Layout("store_screen"));
  RowWidgets row(content.Layout("store_row"));
  OfferWidgets offer(content.Layout("store_offer"));
}

engine::Entity& BuildShop(engine::Scene& scene, const GameContent& content) {
  const ShopContent& shop = content.Shop();
  scene.CreateEntity("Shop").AddComponent<game::PurchaseManager>().shopItems = shop.bundles;

  const WidgetLayout& storeLayout = content.Layout("store_screen");
  const WidgetLayout& rowLayout = content.Layout("store_row");
  const WidgetLayout& offerLayout = content.Layout("store_offer");
  StoreWidgets widgets(storeLayout);
  RowWidgets rowWidgets(rowLayout);
  OfferWidgets offerWidgets(offerLayout);

  engine::Entity& store = scene.CreateEntity(STORE_ENTITY);
  storeLayout.Build(store);
  // While it shows, the popup manager counts the shop as open.
  auto& shown = store.AddComponent<game::Openable>();
  shown.OnOpen.AddContentListener(&shown, [] {
    if (game::UIManager* popups = game::UIManager::Instance()) popups->StoreOpen(true);
  });
  shown.OnClose.AddContentListener(&shown, [] {
    if (game::UIManager* popups = game::UIManager::Instance()) popups->StoreOpen(false);
  });
  // The balance the prices are paid from, in sight while the player chooses.
  auto& balance = widgets.coins.In(store).AddComponent<game::RewardDisplay>();
  balance.item = content.Roles().coin;
  balance.rewardText = &widgets.coinsValue.In(store);
  engine::Button& close = widgets.close.In(store);
  close.onClick.AddContentListener(&close, [&store] { store.SetActive(false); });

  engine::Entity& realMoney = widgets.realMoney.In(store);
  for (size_t i = 0; i < shop.rows.size(); ++i) {
    const ShopContent::Row& row = shop.rows[i];
    const game::ShopItem* bundle = nullptr;
    for (const game::ShopItem& listed : shop.bundles) {
      if (!bundle && listed.id == row.product) bundle = &listed;
    }
    engine::Entity& entry = Entry(realMoney, rowLayout, row.product, i, shop.rows.size());
    BuildRow(entry, rowWidgets, row, *bundle);  // the content has checked there is one
  }
  engine::Entity& forCoins = widgets.forCoins.In(store);
  for (size_t i = 0; i < shop.offers.size(); ++i) {
    const game::ShopItem* bundle = nullptr;
    for (const game::ShopItem& listed : shop.bundles) {
      if (!bundle && listed.id == shop.offers[i]) bundle = &listed;
    }
    engine::Entity& entry = Entry(forCoins, offerLayout, shop.offers[i], i, shop.offers.size());
    BuildOffer(entry, offerWidgets, *bundle);
  }
  store.SetActive(false);
  return store;
}

}  // namespace content
