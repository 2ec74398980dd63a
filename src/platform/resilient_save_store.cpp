/*
 * Passes saves to the inner store and keeps in memory what it fails to take. Outside a group, held
 * saves are retried before a new one is written. Inside a group, each save goes to the inner group
 * while that is open and also into group_, so the whole group can move to unwritten_ if the inner
 * one fails. Reads follow the same layers: the open inner group alone, else the group's copy, then
 * held saves, then the store.
 */
#include "platform/resilient_save_store.h"

#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "platform/stored_value.h"

namespace platform {

ResilientSaveStore::ResilientSaveStore(std::unique_ptr<SaveStore> inner, FailureCallback onFailure)
    : inner_(std::move(inner)), onFailure_(std::move(onFailure)) {}

const nlohmann::json* ResilientSaveStore::Find(const Files& files, std::string_view key,
                                               std::string_view file) {
  auto found = files.find(file);
  if (found == files.end()) return nullptr;
  auto entry = found->second.find(key);
  return entry == found->second.end() ? nullptr : &entry->second;
}

// Reasons A, A, B, A in a row give three callbacks: A, B, A. A successful write clears the last
// reason, so the same one is then reported again.
void ResilientSaveStore::Failed(const SaveError& failure) {
  engine::Log::Error(std::string("Saving failed; the game keeps the value in memory: ") +
                     failure.what());
  std::string reason = failure.PlayerReason();
  if (reason == lastReason_) return;
  // Stored before the callback, so a save made from inside it that fails for the same reason does
  // not call it again.
  lastReason_ = reason;
  if (onFailure_) onFailure_(reason);
}

nlohmann::json ResilientSaveStore::HeldOrStored(std::string_view key, std::string_view file) {
  if (const nlohmann::json* held = Find(unwritten_, key, file)) return *held;
  return inner_->Load(key, file);
}

void ResilientSaveStore::Hold(std::string_view key, nlohmann::json value, std::string_view file) {
  try {
    StoredValue::KeepUnknownFields(HeldOrStored(key, file), value);
  } catch (const SaveError&) {
    // Unreadable now: the fields to keep are still in the store, which merges them on write.
  }
  // One entry per key: if 5 and then 6 are held for a key, only 6 is written later.
  unwritten_[std::string(file)].insert_or_assign(std::string(key), std::move(value));
}

bool ResilientSaveStore::WriteHeldInto() {
  try {
    for (const auto& [file, values] : unwritten_) {
      for (const auto& [key, value] : values) inner_->Save(key, value, file);
    }
    return true;
  } catch (const SaveError& failure) {
    Failed(failure);
    return false;
  }
}

// Writes everything held in one inner group. unwritten_ is cleared only after the commit, so a
// failure at any step leaves all held saves for the next try.
bool ResilientSaveStore::WriteHeldSaves() {
  if (unwritten_.empty()) return true;
  if (groupDepth_ > 0) return false;  // the group's commit writes them
  try {
    inner_->BeginGroup();
  } catch (const SaveError& failure) {
    Failed(failure);
    return false;
  }
  if (!WriteHeldInto()) {
    inner_->AbandonGroup();
    return false;
  }
  try {
    inner_->EndGroup();
  } catch (const SaveError& failure) {
    Failed(failure);
    return false;
  }
  unwritten_.clear();
  Succeeded();
  return true;
}

bool ResilientSaveStore::FileExists(std::string_view file) {
  CheckFileName(file);
  // An open group of the store below already holds the held saves: it alone has the latest.
  if (groupDepth_ > 0 && innerGroupOpen_) return inner_->FileExists(file);
  if (groupDepth_ > 0 && group_.contains(file)) return true;
  return unwritten_.contains(file) || inner_->FileExists(file);
}

bool ResilientSaveStore::KeyExists(std::string_view key, std::string_view file) {
  CheckFileName(file);
  if (groupDepth_ > 0 && innerGroupOpen_) return inner_->KeyExists(key, file);
  // Without an inner group, the group's own saves are visible only in group_, so they are looked
  // up before older held ones.
  if (groupDepth_ > 0 && Find(group_, key, file)) return true;
  return Find(unwritten_, key, file) || inner_->KeyExists(key, file);
}

nlohmann::json ResilientSaveStore::Load(std::string_view key, std::string_view file) {
  CheckFileName(file);
  if (groupDepth_ > 0 && innerGroupOpen_) return inner_->Load(key, file);
  if (groupDepth_ > 0) {
    if (const nlohmann::json* saved = Find(group_, key, file)) {
      nlohmann::json value = *saved;
      // Merges over the older value, so the caller sees the fields a write would keep.
      StoredValue::KeepUnknownFields(HeldOrStored(key, file), value);
      return value;
    }
  }
  return HeldOrStored(key, file);
}

void ResilientSaveStore::Save(std::string_view key, const nlohmann::json& value,
                              std::string_view file) {
  CheckFileName(file);
  if (groupDepth_ > 0) {
    if (groupRolledBack_) throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
    if (innerGroupOpen_) {
      try {
        inner_->Save(key, value, file);
      } catch (const SaveError& failure) {
        // The inner group is given up at the first failed save. Nothing is lost: group_ has the
        // group's earlier saves and unwritten_ still has the held ones.
        inner_->AbandonGroup();
        innerGroupOpen_ = false;
        if (!failure.Retryable()) {
          // A value that can never be stored ends the whole group: later saves in it throw, and so
          // does the outermost EndGroup.
          groupRolledBack_ = true;
          group_.clear();
          throw;
        }
        Failed(failure);
      }
    }
    if (!innerGroupOpen_) StoredValue::Prepare(std::nullopt, value);  // throws if never storable
    // Recorded even when the inner store took it, because the inner commit can still fail. Saving
    // a key twice merges the second value over the first.
    nlohmann::json& saved = group_[std::string(file)][std::string(key)];
    nlohmann::json merged = value;
    StoredValue::KeepUnknownFields(saved, merged);
    saved = std::move(merged);
    return;
  }
  // Older saves go first; written later, they could overwrite this newer value. The result shows
  // in whether unwritten_ is empty.
  WriteHeldSaves();
  if (unwritten_.empty()) {
    try {
      inner_->Save(key, value, file);
      Succeeded();
      return;
    } catch (const SaveError& failure) {
      if (!failure.Retryable()) throw;
      Failed(failure);
    }
  } else {
    // While older saves are stuck, the new one joins them without trying the store, but an
    // impossible value must still throw to the caller.
    StoredValue::Prepare(std::nullopt, value);  // throws if it could never be stored
  }
  Hold(key, value, file);
}

void ResilientSaveStore::Quarantine(std::string_view key, std::string_view file,
                                    std::string_view reason) {
  CheckFileName(file);
  try {
    inner_->Quarantine(key, file, reason);
  } catch (const SaveError& failure) {
    Failed(failure);
  }
}

std::vector<QuarantinedValue> ResilientSaveStore::QuarantinedValues() {
  return inner_->QuarantinedValues();
}

void ResilientSaveStore::BeginGroup() {
  // Only the outermost call opens an inner group; nested ones just count.
  if (groupDepth_++ > 0) return;
  group_.clear();
  groupRolledBack_ = false;
  try {
    inner_->BeginGroup();
    innerGroupOpen_ = true;
  } catch (const SaveError& failure) {
    innerGroupOpen_ = false;
    // The group goes on in memory: saves collect in group_ until EndGroup holds them.
    Failed(failure);
    return;
  }
  // Held saves join the group, so that they land with it.
  if (!WriteHeldInto()) {
    inner_->AbandonGroup();
    innerGroupOpen_ = false;
  }
}

void ResilientSaveStore::EndGroup() {
  if (groupDepth_ == 0) throw std::logic_error("EndGroup without an open group of saves");
  // A nested end commits nothing; the outermost one decides for all.
  if (--groupDepth_ > 0) return;
  // The group's state is taken out and reset before anything can throw, so the next group starts
  // fresh.
  const bool innerOpen = std::exchange(innerGroupOpen_, false);
  Files saved = std::move(group_);
  group_.clear();
  if (std::exchange(groupRolledBack_, false)) {
    throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
  }
  if (innerOpen) {
    try {
      inner_->EndGroup();
      // The held saves were written into this group when it began, so its commit covers them too.
      unwritten_.clear();
      Succeeded();
      return;
    } catch (const SaveError& failure) {
      Failed(failure);
    }
  }
  // Reached when the inner group failed to open, broke off or did not commit. Newer values replace
  // held ones of the same key.
  for (auto& [file, values] : saved) {
    for (auto& [key, value] : values) Hold(key, std::move(value), file);
  }
}

void ResilientSaveStore::AbandonGroup() {
  if (groupDepth_ == 0) return;
  if (std::exchange(innerGroupOpen_, false)) inner_->AbandonGroup();
  group_.clear();
  // Abandoning a nested group dooms the enclosing ones: the flag stays set until the depth is back
  // at 0, so their saves throw meanwhile.
  groupRolledBack_ = true;
  if (--groupDepth_ == 0) groupRolledBack_ = false;
}

}  // namespace platform
