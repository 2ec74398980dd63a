#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "world/area_state.h"

namespace game {

// The saved state of one world area.
struct AreaData {
  std::string key;
  AreaState state = AreaState::LOCKED;
  // Full keys of the area's interactables that were USED when saved; the map matches them to
  // live interactables by key.
  std::vector<std::string> unlockedInteractables;

  friend bool operator==(const AreaData&, const AreaData&) = default;
};

void to_json(nlohmann::json& json, const AreaData& data);
void from_json(const nlohmann::json& json, AreaData& data);

}  // namespace game
