#include "platform/memory_save_store.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/stored_value.h"
#include "platform/utc_time.h"

namespace platform {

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
  std::optional<nlohmann::json> parsed = StoredValue::Parse(**stored);
  if (!parsed) {
    engine::Log::Error(StoredValue::NotJsonMessage(key, file));
    return nullptr;
  }
  return *parsed;
}

void MemorySaveStore::Save(std::string_view key, const nlohmann::json& value,
                           std::string_view file) {
  CheckFileName(file);
  const std::optional<std::string>* stored = Find(key, file);
  PreparedSave prepared = StoredValue::Prepare(stored ? *stored : std::nullopt, value);
  if (prepared.quarantineReason) {
    quarantine_.push_back(
        {std::string(file), std::string(key), *stored, UtcTime::Iso(), *prepared.quarantineReason});
  }
  files_[std::string(file)].insert_or_assign(std::string(key), std::move(prepared.text));
}

void MemorySaveStore::Quarantine(std::string_view key, std::string_view file,
                                 std::string_view reason) {
  CheckFileName(file);
  const std::optional<std::string>* stored = Find(key, file);
  if (!stored) return;
  bool kept = std::any_of(quarantine_.begin(), quarantine_.end(), [&](const QuarantinedValue& q) {
    return q.file == file && q.key == key && q.raw == *stored;
  });
  if (!kept) {
    quarantine_.push_back(
        {std::string(file), std::string(key), *stored, UtcTime::Iso(), std::string(reason)});
  }
}

void MemorySaveStore::SaveRawForTesting(std::string_view key, std::optional<std::string> raw,
                                        std::string_view file) {
  CheckFileName(file);
  files_[std::string(file)].insert_or_assign(std::string(key), std::move(raw));
}

}  // namespace platform
