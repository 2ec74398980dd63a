#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/path_upgrade_data.h"

namespace game {

// The saved form of one upgrade tree: one entry per path, in path order. A list, not a map by
// name, so that a path dropped from the tree is dropped from the save too when it is written.
struct ManagerUpgradeData {
  std::vector<PathUpgradeData> paths;

  friend bool operator==(const ManagerUpgradeData&, const ManagerUpgradeData&) = default;
};

void to_json(nlohmann::json& json, const ManagerUpgradeData& data);
void from_json(const nlohmann::json& json, ManagerUpgradeData& data);

}  // namespace game
