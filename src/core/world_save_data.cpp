/*
 * Keeps player progress, the player's position, areas and interactables under separate keys of one
 * file. Reads go through SaveData and yield none for a missing or undecodable record, except that
 * player data is then replaced by a new stored record. Writes under the player's own keys are
 * refused for areas and interactables.
 */
#include "core/world_save_data.h"

#include <string>

#include "core/save_data.h"
#include "engine/errors.h"

namespace game {

PlayerData WorldSaveData::GetPlayerData() {
  if (std::optional<PlayerData> data = SaveData::Get<PlayerData>(PLAYER_DATA_KEY, DATA_FILE)) {
    return *data;
  }
  PlayerData fresh;
  SetPlayerData(fresh);
  return fresh;
}

void WorldSaveData::SetPlayerData(const PlayerData& data) {
  SaveData::Set(PLAYER_DATA_KEY, data, DATA_FILE);
}

std::optional<TransformData> WorldSaveData::GetPlayerPosition() {
  // SaveData::Get stores a null under a missing key, so checking first keeps a mere read from
  // adding entries to the file.
  if (!SaveData::Exists(PLAYER_KEY, DATA_FILE)) return std::nullopt;
  return SaveData::Get<TransformData>(PLAYER_KEY, DATA_FILE);
}

void WorldSaveData::SavePlayerPosition(const engine::Transform& transform) {
  SaveData::Set(PLAYER_KEY, TransformData::Of(transform), DATA_FILE);
}

// A player key never holds an area or an interactable, so reading one as such yields none.
std::optional<AreaData> WorldSaveData::GetArea(std::string_view key) {
  if (IsPlayerKey(key) || !SaveData::Exists(key, DATA_FILE)) return std::nullopt;
  return SaveData::Get<AreaData>(key, DATA_FILE);
}

void WorldSaveData::SaveArea(std::string_view key, const AreaData& area) {
  // Checked before saving, since an area written under a player key would overwrite the player's
  // record.
  RefusePlayerKey(key);
  SaveData::Set(key, area, DATA_FILE);
}

std::optional<InteractableData> WorldSaveData::GetInteractableData(std::string_view key) {
  if (key.empty() || IsPlayerKey(key) || !SaveData::Exists(key, DATA_FILE)) return std::nullopt;
  return SaveData::Get<InteractableData>(key, DATA_FILE);
}

void WorldSaveData::SetInteractableData(std::string_view key, const InteractableData& data) {
  // Reading with an empty key quietly yields none, but writing with one throws, as the data would
  // otherwise be filed under no name.
  if (key.empty()) throw engine::ArgumentError("Key cannot be an empty string");
  RefusePlayerKey(key);
  SaveData::Set(key, data, DATA_FILE);
}

void WorldSaveData::RefusePlayerKey(std::string_view key) {
  if (IsPlayerKey(key)) {
    throw engine::ArgumentError("Key " + std::string(key) + " is reserved for the player");
  }
}

}  // namespace game
