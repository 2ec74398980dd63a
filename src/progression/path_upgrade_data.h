#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/power_upgrade.h"

namespace game {

// The saved steps of one upgrade path, matched to the path by its name.
struct PathUpgradeData {
  std::string name;
  std::vector<PowerUpgrade> upgrades;

  friend bool operator==(const PathUpgradeData&, const PathUpgradeData&) = default;
};

void to_json(nlohmann::json& json, const PathUpgradeData& data);
void from_json(const nlohmann::json& json, PathUpgradeData& data);

}  // namespace game
