#pragma once

#include <nlohmann/json_fwd.hpp>

#include "world/interactable_state.h"

namespace game {

// The saved state of one world interactable.
struct InteractableData {
  InteractableState state = InteractableState::NOT_USED;
  int cost = 0;  // the artifact cost recorded with the state

  friend bool operator==(const InteractableData&, const InteractableData&) = default;
};

void to_json(nlohmann::json& json, const InteractableData& data);
void from_json(const nlohmann::json& json, InteractableData& data);

}  // namespace game
