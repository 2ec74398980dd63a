#pragma once

#include <optional>
#include <string_view>

#include "core/player_data.h"
#include "core/transform_data.h"
#include "engine/transform.h"
#include "world/area_data.h"
#include "world/interactable_data.h"

namespace game {

// Player progress and world map state, all in the file "world_state". Areas and interactables
// share the file's key space with the player's two keys, so those two keys are refused for them.
class WorldSaveData {
 public:
  static constexpr std::string_view DATA_FILE = "world_state";
  static constexpr std::string_view PLAYER_KEY = "player_pos";
  static constexpr std::string_view PLAYER_DATA_KEY = "player_data";

  // A new player's record is stored and returned when there is none (or it cannot be read).
  static PlayerData GetPlayerData();
  static void SetPlayerData(const PlayerData& data);

  static std::optional<TransformData> GetPlayerPosition();
  static void SavePlayerPosition(const engine::Transform& transform);

  static std::optional<AreaData> GetArea(std::string_view key);
  static void SaveArea(std::string_view key, const AreaData& area);

  static std::optional<InteractableData> GetInteractableData(std::string_view key);
  static void SetInteractableData(std::string_view key, const InteractableData& data);

 private:
  static bool IsPlayerKey(std::string_view key) {
    return key == PLAYER_KEY || key == PLAYER_DATA_KEY;
  }
  static void RefusePlayerKey(std::string_view key);
};

}  // namespace game
