/*
 * Converts an item's stored amount to and from a JSON object.
 */
#include "progression/item_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const ItemData& data) {
  json = {{"key", data.key}, {"amount", data.amount}};
}

void from_json(const nlohmann::json& json, ItemData& data) {
  RecordFields::RequireObject(json, "ItemData");
  // Reset first, so nothing of the caller's old record carries over.
  data = ItemData{};
  RecordFields::Read(json, "key", data.key);
  RecordFields::Read(json, "amount", data.amount);
}

}  // namespace game
