#include "progression/item_manager.h"

#include <optional>
#include <string>

#include "engine/errors.h"
#include "engine/log.h"
#include "progression/item_save_data.h"

namespace game {

void ItemManager::OnCreate() {
  GetEntity().KeepAcrossSceneLoads();
  Singleton::OnCreate();
  // An empty well-known slot is left out rather than listed as an item no look-up could read.
  for (Item* known : {artifact, coin, boxSimple, freeRolls, moves}) {
    if (known) Items.push_back(known);
  }
  for (Item* entry : Items) {
    if (!ItemSaveData::Exists(entry->key)) CreateNewItem(*entry);
  }
}

Item* ItemManager::GetItem(std::string_view key) {
  Item* entry = nullptr;
  for (Item* candidate : Items) {
    if (candidate->key == key) {
      entry = candidate;
      break;
    }
  }
  if (!entry) return nullptr;
  if (!ItemSaveData::Exists(key)) CreateNewItem(*entry);
  // A record that holds none or cannot be read (already logged and set aside) is as good as
  // missing: it starts again from the default amount instead of failing every look-up after.
  const std::optional<ItemData> stored = ItemSaveData::GetItem(key);
  if (!stored) {
    CreateNewItem(*entry);
    return entry;
  }
  entry->SetAmount(stored->amount);
  return entry;
}

void ItemManager::AddAmount(std::string_view key, int amount) {
  const Item& item = ListedItem(key);
  ItemSaveData::AddItem(FromItem(item), amount, 1);
  if (OnItemUpdated.Count() > 0) OnItemUpdated.Raise(ListedItem(key));
}

bool ItemManager::CanSpend(std::string_view key, int amount) {
  return ListedItem(key).amount >= amount;
}

void ItemManager::Spend(std::string_view key, int amount) {
  Item& item = ListedItem(key);
  if (item.amount < amount) {
    engine::Log::Warning("Could not spend " + std::to_string(amount) + " " + std::string(key));
    return;
  }
  item.SetAmount(item.amount - amount);
  ItemSaveData::SetItem(FromItem(item));
  OnItemUpdated.Raise(item);
}

Item& ItemManager::ListedItem(std::string_view key) {
  Item* item = GetItem(key);
  if (!item) {
    throw engine::InvalidOperationError("The inventory lists no item with key " + std::string(key));
  }
  return *item;
}

void ItemManager::CreateNewItem(Item& item) {
  item.SetAmount(item.defaultAmount);
  ItemSaveData::SetItem(FromItem(item));
}

ItemData ItemManager::FromItem(const Item& item) {
  return ItemData{item.key, item.amount};
}

}  // namespace game
