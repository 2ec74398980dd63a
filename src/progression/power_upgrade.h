#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// One step of an upgrade path: what it changes (index, whose meaning each upgradable fixes), its
// price and amount, and whether it has been bought.
struct PowerUpgrade {
  int index = 0;
  int cost = 0;
  float value = 0;
  bool unlocked = false;

  friend bool operator==(const PowerUpgrade&, const PowerUpgrade&) = default;
};

void to_json(nlohmann::json& json, const PowerUpgrade& upgrade);
void from_json(const nlohmann::json& json, PowerUpgrade& upgrade);

}  // namespace game
