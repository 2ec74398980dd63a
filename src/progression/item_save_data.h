#pragma once

#include <optional>
#include <string_view>

#include "engine/event.h"
#include "progression/item_data.h"

namespace game {

// The item amounts in the file "rewards", one record per item key.
class ItemSaveData {
 public:
  static constexpr std::string_view DATA_FILE = "rewards";

  // Logs the warning "Data does not exist: " + key when the key has no record.
  static bool Exists(std::string_view key);
  // None when the key holds none or a record that cannot be read (logged and set aside).
  static std::optional<ItemData> GetItem(std::string_view key);
  // Stores the record under its key, then raises OnItemUpdated with it.
  static void SetItem(const ItemData& record);
  // Adds amount × multiplier to the stored amount under the record's key (the record's own amount
  // is not used); a key with no readable record counts as holding 0.
  static void AddItem(const ItemData& record, int amount, int multiplier);
  static void AddItem(std::string_view key, int amount, int multiplier);
  static bool CanSpend(const ItemData& record, int amount);
  // Takes amount off the stored amount when CanSpend holds; otherwise does nothing.
  static void Spend(const ItemData& record, int amount);

  // The record just written.
  static inline engine::StaticEvent<const ItemData&> OnItemUpdated;

 private:
  static ItemData Stored(std::string_view key);
};

}  // namespace game
