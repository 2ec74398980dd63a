#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/difficulty.h"
#include "core/style.h"
#include "goals/requirement.h"

namespace game {

// The prepared settings of the level the player is about to play.
struct NextLevelSettings {
  Style style = Style::JUNGLE;
  Difficulty difficulty = Difficulty::EASY;
  // Goal assets outlive every record. Stored by id; an id that no longer resolves loads as none
  // (nullptr), and the goal code then draws new goals.
  std::vector<Requirement*> requirements;

  friend bool operator==(const NextLevelSettings&, const NextLevelSettings&) = default;
};

void to_json(nlohmann::json& json, const NextLevelSettings& settings);
void from_json(const nlohmann::json& json, NextLevelSettings& settings);

}  // namespace game
