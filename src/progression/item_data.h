#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

// The stored amount of one item, under the item's key in the file "rewards".
struct ItemData {
  std::string key;
  int amount = 0;

  friend bool operator==(const ItemData&, const ItemData&) = default;
};

void to_json(nlohmann::json& json, const ItemData& data);
void from_json(const nlohmann::json& json, ItemData& data);

}  // namespace game
