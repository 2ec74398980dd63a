/*
 * Gathers the saves made between BeginBatch and EndBatch into one group of the store below, so
 * they are committed together. Writes go down at once but are also kept in writes_, because the
 * store below rolls back its group as a whole. Groups opened by callers inside a batch are events:
 * they are counted here rather than passed down, and a failed one is undone by abandoning the
 * group and replaying the other writes. Outside a batch, calls pass straight through.
 */
#include "platform/batching_save_store.h"

#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "platform/stored_value.h"

namespace platform {

BatchingSaveStore::~BatchingSaveStore() {
  if (!batchGroupOpen_) return;
  try {
    CommitBatch();
  } catch (const SaveError& failure) {
    engine::Log::Error(std::string("The last saves could not be committed: ") + failure.what());
  }
}

void BatchingSaveStore::BeginBatch() {
  batchOpen_ = true;
  // If an event still holds back the last commit, that commit is dropped and its writes join this
  // batch.
  commitWaits_ = false;
}

void BatchingSaveStore::EndBatch() {
  if (!Batching()) return;
  batchOpen_ = false;
  if (groupDepth_ > 0 && eventInBatch_) {
    commitWaits_ = true;
    return;
  }
  CommitBatch();
}

void BatchingSaveStore::OpenBatchGroup() {
  if (batchGroupOpen_) return;
  inner_.BeginGroup();
  batchGroupOpen_ = true;
}

void BatchingSaveStore::CommitBatch() {
  commitWaits_ = false;
  writes_.clear();
  // The state is cleared before EndGroup, which can throw, so a failed commit is not tried again
  // by the destructor.
  if (!std::exchange(batchGroupOpen_, false)) return;
  inner_.EndGroup();
}

void BatchingSaveStore::Rewrite() {
  if (batchGroupOpen_) inner_.AbandonGroup();
  batchGroupOpen_ = false;
  if (writes_.empty()) return;
  OpenBatchGroup();
  for (const Write& write : writes_) {
    try {
      if (write.quarantine) {
        inner_.Quarantine(write.key, write.file, write.reason);
      } else {
        inner_.Save(write.key, write.value, write.file);
      }
    } catch (const SaveError& failure) {
      // It was taken once, and the same write again can only fail as any later one would.
      engine::Log::Error(std::string("A save of this frame could not be written again: ") +
                         failure.what());
    }
  }
}

void BatchingSaveStore::RollBackEvent() {
  if (eventRolledBack_) return;
  eventRolledBack_ = true;
  // With two writes before the event, eventStart_ is 2: a third save goes, and the first two are
  // replayed. The refused save was never recorded.
  writes_.resize(eventStart_);
  Rewrite();
}

void BatchingSaveStore::Save(std::string_view key, const nlohmann::json& value,
                             std::string_view file) {
  const bool inEvent = groupDepth_ > 0;
  if (inEvent ? !eventInBatch_ : !Batching()) {
    inner_.Save(key, value, file);
    return;
  }
  if (inEvent && eventRolledBack_) throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
  OpenBatchGroup();
  try {
    inner_.Save(key, value, file);
  } catch (const SaveError&) {
    // The store below rolls its whole group back on a refused save; the other events come back.
    if (inEvent) {
      RollBackEvent();
    } else {
      Rewrite();
    }
    throw;
  }
  writes_.push_back(Write{false, std::string(key), std::string(file), value, {}});
}

void BatchingSaveStore::Quarantine(std::string_view key, std::string_view file,
                                   std::string_view reason) {
  if (groupDepth_ > 0 ? !eventInBatch_ : !Batching()) {
    inner_.Quarantine(key, file, reason);
    return;
  }
  OpenBatchGroup();
  try {
    inner_.Quarantine(key, file, reason);
  } catch (const SaveError&) {
    Rewrite();
    throw;
  }
  writes_.push_back(Write{true, std::string(key), std::string(file), {}, std::string(reason)});
}

void BatchingSaveStore::BeginGroup() {
  if (groupDepth_++ == 0) {
    // Fixed for the whole event, so its begin and end are handled at the same level even if a
    // batch opens or closes in between.
    eventInBatch_ = Batching();
    eventRolledBack_ = false;
    eventStart_ = writes_.size();
  }
  if (!eventInBatch_) inner_.BeginGroup();
}

void BatchingSaveStore::EndGroup() {
  if (groupDepth_ == 0) throw std::logic_error("EndGroup without an open group of saves");
  --groupDepth_;
  if (!eventInBatch_) {
    inner_.EndGroup();
    return;
  }
  if (groupDepth_ > 0) return;
  const bool rolledBack = std::exchange(eventRolledBack_, false);
  eventInBatch_ = false;
  // The other events are committed before the caller learns that this one was rolled back.
  if (commitWaits_) CommitBatch();
  if (rolledBack) throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
}

void BatchingSaveStore::AbandonGroup() {
  if (groupDepth_ == 0) return;
  --groupDepth_;
  if (!eventInBatch_) {
    inner_.AbandonGroup();
    return;
  }
  try {
    RollBackEvent();
    // An abandoned inner group undoes the whole event; the flag stays set, so the outermost
    // EndGroup throws.
    if (groupDepth_ > 0) return;
    eventRolledBack_ = false;
    eventInBatch_ = false;
    if (commitWaits_) CommitBatch();
  } catch (const SaveError& failure) {
    // Abandoning never throws; a commit that fails here is the store below's to report.
    engine::Log::Error(std::string("Saves of this frame could not be committed: ") +
                       failure.what());
  }
}

}  // namespace platform
