#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_data.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/memory_save_store.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "progression/item_save_data.h"

namespace game::testing {

inline Item MakeItem(std::string key, int defaultAmount) {
  Item item;
  item.key = key;
  item.name = std::move(key);
  item.defaultAmount = defaultAmount;
  return item;
}

// A fresh device (new runtime, empty in-memory store) and the five well-known items plus one
// power-up charge item listed by the designer.
class InventoryTest : public ::testing::Test {
 protected:
  InventoryTest() { SaveData::UseStore(store); }

  ItemManager& CreateInventory() {
    engine::Entity& entity = runtime.CreateEntity("inventory");
    entity.SetActive(false);  // fields first, as the content sets them before creation
    ItemManager& inventory = entity.AddComponent<ItemManager>();
    inventory.artifact = &artifact;
    inventory.coin = &coin;
    inventory.boxSimple = &box;
    inventory.freeRolls = &freeRolls;
    inventory.moves = &moves;
    inventory.Items = {&magnet};
    entity.SetActive(true);
    return inventory;
  }

  // What the store holds under an item's key, read past the save layer.
  std::optional<int> Stored(const std::string& key) {
    const nlohmann::json value = store.Load(key, ItemSaveData::DATA_FILE);
    if (value.is_null()) return std::nullopt;
    return value.at("amount").get<int>();
  }
  void Store(const std::string& key, int amount) {
    store.Save(key, ItemData{key, amount}, ItemSaveData::DATA_FILE);
  }

  engine::Runtime runtime;
  platform::MemorySaveStore store;
  engine::LogCapture log;
  Item artifact = MakeItem("artifact", 5);
  Item coin = MakeItem("coin", 100);
  Item box = MakeItem("box_simple", 0);
  Item freeRolls = MakeItem("free_rolls", 3);
  Item moves = MakeItem("moves", 10);
  Item magnet = MakeItem("magnet_charge", 2);
};

}  // namespace game::testing
