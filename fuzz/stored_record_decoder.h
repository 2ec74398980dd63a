#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "core/next_level_settings.h"
#include "core/player_data.h"
#include "core/record_error.h"
#include "core/save_data.h"
#include "core/settings_data.h"
#include "core/transform_data.h"
#include "platform/memory_save_store.h"
#include "platform/save_store.h"
#include "platform/stored_value.h"
#include "progression/item_data.h"
#include "progression/manager_upgrade_data.h"
#include "progression/path_upgrade_data.h"
#include "progression/power_upgrade.h"
#include "world/area_data.h"
#include "world/interactable_data.h"

namespace game {

// Reads one stored value's text as every record the game keeps, both ways the game reads one:
// decoding the parsed value directly, and loading it through the save layer, then saving the
// record back over it and reading it again. Only what decoding may throw is caught; anything else
// gets out, as does a record that does not read back as it was saved.
class StoredRecordDecoder {
 public:
  static void DecodeEveryRecord(std::string_view text) {
    if (std::optional<nlohmann::json> value = platform::StoredValue::Parse(text)) {
      DecodeAs<PlayerData, NextLevelSettings, TransformData, SettingsData, ItemData,
               ManagerUpgradeData, PathUpgradeData, PowerUpgrade, AreaData, InteractableData>(
          *value);
    }
    LoadAndSaveBackAs<PlayerData, TransformData, SettingsData, ItemData, ManagerUpgradeData,
                      AreaData, InteractableData>(text);
  }

 private:
  static constexpr std::string_view KEY = "record";
  static constexpr std::string_view FILE = "fuzz";

  // The save layer holds one store for the whole program, so the caller's comes back after.
  class StoreInUse {
   public:
    explicit StoreInUse(platform::SaveStore& store) : previous_(SaveData::Store()) {
      SaveData::UseStore(store);
    }
    ~StoreInUse() { SaveData::UseStore(previous_); }
    StoreInUse(const StoreInUse&) = delete;
    StoreInUse& operator=(const StoreInUse&) = delete;

   private:
    platform::SaveStore& previous_;
  };

  template <class... Records>
  static void DecodeAs(const nlohmann::json& value) {
    (Decode<Records>(value), ...);
  }

  template <class Record>
  static void Decode(const nlohmann::json& value) {
    try {
      [[maybe_unused]] Record record = value.get<Record>();
    } catch (const nlohmann::json::exception&) {
    } catch (const RecordError&) {
    }
  }

  template <class... Records>
  static void LoadAndSaveBackAs(std::string_view text) {
    (LoadAndSaveBack<Records>(text), ...);
  }

  // A fresh store each time, so set-aside values do not pile up over a long fuzzing run.
  template <class Record>
  static void LoadAndSaveBack(std::string_view text) {
    platform::MemorySaveStore store;
    StoreInUse inUse(store);
    store.SaveRawForTesting(KEY, std::string(text), FILE);
    const std::optional<Record> record = SaveData::Get<Record>(KEY, FILE);
    if (!record) return;
    SaveData::Set(KEY, *record, FILE);
    // A value that loads but does not come back as saved (an infinity written as null, say) is
    // progress lost on the next load, without any crash to show it.
    if (SaveData::Get<Record>(KEY, FILE) != record) {
      throw std::logic_error(std::string("a loaded ") + typeid(Record).name() +
                             " does not read back as it was saved");
    }
  }
};

}  // namespace game
