/*
 * Reads and changes item amounts as whole records in the save store. Adding and spending both read
 * the stored record, change its amount and write it back through SetItem, so each such change also
 * raises OnItemUpdated.
 */
#include "progression/item_save_data.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/save_data.h"
#include "engine/log.h"

namespace game {

bool ItemSaveData::Exists(std::string_view key) {
  const bool exists = SaveData::Exists(key, DATA_FILE);
  if (!exists) engine::Log::Debug("Data does not exist: " + std::string(key));
  return exists;
}

std::optional<ItemData> ItemSaveData::GetItem(std::string_view key) {
  return SaveData::Get<ItemData>(key, DATA_FILE);
}

void ItemSaveData::SetItem(const ItemData& record) {
  SaveData::Set(record.key, record, DATA_FILE);
  // Raised after the write, so a listener that reads the store finds the new amount.
  OnItemUpdated.Raise(record);
}

void ItemSaveData::AddItem(const ItemData& record, int amount, int multiplier) {
  ItemData stored = Stored(record.key);
  // Saturates instead of wrapping round to a negative balance.
  const long long total = static_cast<long long>(stored.amount) +
                          static_cast<long long>(amount) * static_cast<long long>(multiplier);
  // Holding 10, an amount of 3 with multiplier 2 stores 16; holding the largest int, the same call
  // leaves it there.
  stored.amount = static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::lowest(),
                                                         std::numeric_limits<int>::max()));
  SetItem(stored);
}

void ItemSaveData::AddItem(std::string_view key, int amount, int multiplier) {
  // The record passed on only supplies the key; the amount is read again there.
  AddItem(Stored(key), amount, multiplier);
}

bool ItemSaveData::CanSpend(const ItemData& record, int amount) {
  return Stored(record.key).amount >= amount;
}

void ItemSaveData::Spend(const ItemData& record, int amount) {
  if (!CanSpend(record, amount)) return;
  ItemData stored = Stored(record.key);
  stored.amount -= amount;
  SetItem(stored);
}

ItemData ItemSaveData::Stored(std::string_view key) {
  // A missing or unreadable record becomes an amount of 0.
  ItemData stored = GetItem(key).value_or(ItemData{});
  // Stored again under the key it was read from, whatever its own key field says.
  stored.key = std::string(key);
  return stored;
}

}  // namespace game
