#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/save_store.h"

namespace game {

// The thin generic layer over the save store. Nothing is cached: every read and write goes to the
// current store at once. Store failures propagate to the caller.
class SaveData {
 public:
  // When the key is missing, first stores none under it; logs "Loading key " + key; then loads.
  // A stored record that does not decode is logged, quarantined and read as none.
  template <class T>
  static std::optional<T> Get(std::string_view key, std::string_view path);

  template <class T>
  static void Set(std::string_view key, const T& value, std::string_view path) {
    Store().Save(key, nlohmann::json(value), path);
  }
  template <class T>
  static void Set(std::string_view key, const std::optional<T>& value, std::string_view path) {
    Store().Save(key, value ? nlohmann::json(*value) : nlohmann::json(nullptr), path);
  }

  static bool Exists(std::string_view key, std::string_view path) {
    return Store().KeyExists(key, path);
  }

  // The game sets its store at start; the store must outlive its use. A new Runtime falls back to
  // a fresh in-memory store, so every test starts from an empty device.
  static void UseStore(platform::SaveStore& store);
  static platform::SaveStore& Store();
  // Tells the player that the progress under the key was damaged and has been reset.
  static void ReportReset(std::string_view key, std::string_view path);

 private:
  static void ReportUndecodable(std::string_view key, std::string_view path,
                                std::string_view reason);
};

template <class T>
std::optional<T> SaveData::Get(std::string_view key, std::string_view path) {
  platform::SaveStore& store = Store();
  if (!store.FileExists(path) || !store.KeyExists(key, path)) {
    Set<T>(key, std::optional<T>(), path);
  }
  engine::Log::Debug("Loading key " + std::string(key));
  nlohmann::json value = store.Load(key, path);
  if (value.is_null()) return std::nullopt;
  try {
    return value.get<T>();
  } catch (const std::exception& failure) {  // nlohmann's decoding errors and RecordError
    ReportUndecodable(key, path, failure.what());
    return std::nullopt;
  }
}

}  // namespace game
