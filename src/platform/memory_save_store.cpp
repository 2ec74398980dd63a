/*
 * Keeps saved values as text in memory, by file and then key, with a list of quarantined values
 * beside them. Save has StoredValue prepare the text and Load parses it back; text that does not
 * parse is quarantined and read as null. The outermost BeginGroup copies both containers, and a
 * refused save or an abandoned group restores them, after which saves are refused until that group
 * closes.
 */
#include "platform/memory_save_store.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"
#include "platform/stored_value.h"
#include "platform/utc_time.h"

namespace platform {

// Null means the key is absent; a pointer to an empty optional means the key exists without text.
// The pointer leads into files_, so it must not be used after a rollback replaces the map.
const std::optional<std::string>* MemorySaveStore::Find(std::string_view key,
                                                        std::string_view file) const {
  auto found = files_.find(file);
  if (found == files_.end()) return nullptr;
  auto entry = found->second.find(key);
  return entry == found->second.end() ? nullptr : &entry->second;
}

bool MemorySaveStore::FileExists(std::string_view file) {
  CheckFileName(file);
  return files_.contains(file);
}

bool MemorySaveStore::KeyExists(std::string_view key, std::string_view file) {
  CheckFileName(file);
  return Find(key, file) != nullptr;
}

nlohmann::json MemorySaveStore::Load(std::string_view key, std::string_view file) {
  CheckFileName(file);
  const std::optional<std::string>* stored = Find(key, file);
  if (!stored || !*stored) return nullptr;
  std::string problem;
  std::optional<nlohmann::json> parsed = StoredValue::Parse(**stored, &problem);
  if (!parsed) {
    ReportUnreadable(key, file, problem);
    // The entry itself stays in place, so the key still exists and a later Load fails the same
    // way.
    Quarantine(key, file, problem);
    return nullptr;
  }
  return *parsed;
}

void MemorySaveStore::Save(std::string_view key, const nlohmann::json& value,
                           std::string_view file) {
  CheckFileName(file);
  if (groupRolledBack_) throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
  const std::optional<std::string>* stored = Find(key, file);
  PreparedSave prepared;
  try {
    prepared = StoredValue::Prepare(stored ? *stored : std::nullopt, value);
  } catch (const SaveError&) {
    // A refused save undoes the whole group, nested levels included; outside a group nothing has
    // been changed yet.
    if (groupDepth_ > 0) RollBackGroup();
    throw;
  }
  // Has to come before the overwrite, because Quarantine copies the text still stored under the
  // key.
  if (prepared.quarantineReason) Quarantine(key, file, *prepared.quarantineReason);
  files_[std::string(file)].insert_or_assign(std::string(key), std::move(prepared.text));
}

void MemorySaveStore::Quarantine(std::string_view key, std::string_view file,
                                 std::string_view reason) {
  CheckFileName(file);
  const std::optional<std::string>* stored = Find(key, file);
  if (!stored) return;
  // Loading the same unreadable text twice leaves one entry; different text under the same key
  // adds another.
  bool kept = std::any_of(quarantine_.begin(), quarantine_.end(), [&](const QuarantinedValue& q) {
    return q.file == file && q.key == key && q.raw == *stored;
  });
  if (!kept) {
    quarantine_.push_back(
        {std::string(file), std::string(key), *stored, UtcTime::Iso(), std::string(reason)});
  }
}

void MemorySaveStore::BeginGroup() {
  if (groupDepth_++ > 0) return;
  groupStartFiles_ = files_;
  groupStartQuarantine_ = quarantine_;
}

void MemorySaveStore::EndGroup() {
  if (groupDepth_ == 0) throw std::logic_error("EndGroup without an open group of saves");
  if (--groupDepth_ > 0) return;
  // Read before the reset, so the throw below leaves the store ready for a new group.
  const bool rolledBack = groupRolledBack_;
  groupRolledBack_ = false;
  groupStartFiles_.clear();
  groupStartQuarantine_.clear();
  if (rolledBack) throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
}

// Abandoning an inner group rolls back to the start of the outermost one, whose EndGroup then
// throws. Without an open group it does nothing.
void MemorySaveStore::AbandonGroup() {
  if (groupDepth_ == 0) return;
  RollBackGroup();
  if (--groupDepth_ == 0) {
    groupRolledBack_ = false;
    groupStartFiles_.clear();
    groupStartQuarantine_.clear();
  }
}

void MemorySaveStore::RollBackGroup() {
  // A second rollback in the same group has no effect.
  if (groupRolledBack_) return;
  files_ = groupStartFiles_;
  quarantine_ = groupStartQuarantine_;
  groupRolledBack_ = true;
}

void MemorySaveStore::SaveRawForTesting(std::string_view key, std::optional<std::string> raw,
                                        std::string_view file) {
  CheckFileName(file);
  files_[std::string(file)].insert_or_assign(std::string(key), std::move(raw));
}

}  // namespace platform
