#pragma once

#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/event.h"
#include "progression/item.h"
#include "progression/item_data.h"

namespace game {

// The inventory: every amount the player owns is read, added and spent here. Amounts live in the
// save store; each look-up refreshes the item's cached amount from it and each change is written
// at once. Lives across scene loads.
class ItemManager : public Singleton<ItemManager> {
 public:
  // Designer-set. The five well-known items are appended to Items when the service is created.
  Item* artifact = nullptr;
  Item* coin = nullptr;
  Item* boxSimple = nullptr;
  Item* freeRolls = nullptr;
  Item* moves = nullptr;
  std::vector<Item*> Items;

  // An item's amount changed; its cache is already refreshed.
  static inline engine::StaticEvent<Item&> OnItemUpdated;

  // The first entry of Items with that key, its cache refreshed from the store (a missing
  // record is first created with the default amount); none when no entry has that key.
  Item* GetItem(std::string_view key);
  Item* GetItem(const Item& item) { return GetItem(item.key); }

  // The add, spend and can-spend operations need a key of Items; another key fails them with an
  // invalid-operation failure.
  // No check of sign: a negative amount lowers the stored amount, below zero too.
  void AddAmount(std::string_view key, int amount);
  void AddAmount(const Item& item, int amount) { AddAmount(item.key, amount); }
  bool CanSpend(std::string_view key, int amount);
  bool CanSpend(const Item& item, int amount) { return CanSpend(item.key, amount); }
  // Refused with the warning "Could not spend " + amount + " " + key when the amount held does
  // not cover it: nothing changes and no event is raised.
  void Spend(std::string_view key, int amount);
  void Spend(const Item& item, int amount) { Spend(item.key, amount); }

  void OnCreate() override;

 private:
  Item& ListedItem(std::string_view key);
  static void CreateNewItem(Item& item);
  static ItemData FromItem(const Item& item);
};

}  // namespace game
