/*
 * Holds the one store that SaveData's reads and writes go through, and handles records that fail
 * to decode. Until UseStore names another, that store is an in-memory one owned here.
 */
#include "core/save_data.h"

#include <memory>
#include <string>

#include "core/save_notices.h"
#include "engine/static_state.h"
#include "platform/memory_save_store.h"

namespace game {
namespace {

struct CurrentStore {
  std::unique_ptr<platform::MemorySaveStore> fallback =
      std::make_unique<platform::MemorySaveStore>();
  // Declared after fallback because members are initialised in declaration order and this reads
  // fallback.
  platform::SaveStore* store = fallback.get();
};

// Built on first use, so it is ready even when another file's static initialiser asks for the
// store.
CurrentStore& Current() {
  static CurrentStore current;
  return current;
}

// Replacing the fallback frees the old one, so store is repointed at once; this also drops a store
// set through UseStore.
engine::ResetWithRuntime resetStore{[] {
  CurrentStore& current = Current();
  current.fallback = std::make_unique<platform::MemorySaveStore>();
  current.store = current.fallback.get();
}};

// What the player calls the progress a file and key hold.
std::string ProgressName(std::string_view key, std::string_view path) {
  if (path == "world_state") return key == "player_data" ? "level progress" : "island progress";
  if (path == "rewards") return "inventory";
  if (path == "upgrades") return "upgrades";
  if (path == "settings") return "settings";
  return "saved progress";
}

}  // namespace

void SaveData::UseStore(platform::SaveStore& store) {
  Current().store = &store;
}

platform::SaveStore& SaveData::Store() {
  return *Current().store;
}

void SaveData::ReportUndecodable(std::string_view key, std::string_view path,
                                 std::string_view reason) {
  const std::string where = "key " + std::string(key) + " in file " + std::string(path);
  engine::Log::Error("Could not read " + where + " (" + std::string(reason) +
                     "); reading it as none");
  // The store is asked to quarantine the record before the player is told of a reset.
  Store().Quarantine(key, path, "record does not decode: " + std::string(reason));
  ReportReset(key, path);
}

void SaveData::ReportReset(std::string_view key, std::string_view path) {
  SaveNotices::Report("Your " + ProgressName(key, path) + " was damaged and has been reset.");
}

}  // namespace game
