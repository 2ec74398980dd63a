#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/save_store.h"

namespace platform {

// Lets the saves of a stretch of play (a frame) share one commit of the store below, so that
// stretch waits on the disk once, while each event in it still lands whole or not at all. Between
// BeginBatch and EndBatch the store below holds a single group; a save outside any group and each
// outermost group are the events. An event rolled back (its group abandoned, a save in it refused)
// takes only its own saves with it: the batch's group is rolled back and what the other events
// saved is written into a fresh one. Outside a batch every call goes straight to the store below.
class BatchingSaveStore final : public SaveStore {
 public:
  // The store below must outlive this one.
  explicit BatchingSaveStore(SaveStore& inner) : inner_(inner) {}
  // Commits an open batch.
  ~BatchingSaveStore() override;
  BatchingSaveStore(const BatchingSaveStore&) = delete;
  BatchingSaveStore& operator=(const BatchingSaveStore&) = delete;

  SaveStore& Inner() { return inner_; }

  // A batch begun while one is open goes on as the same batch.
  void BeginBatch();
  // Commits what the batch saved, as durably as a single save; throws SaveError as the store
  // below's EndGroup does. An event group still open waits: the batch commits when it closes.
  void EndBatch();

  bool FileExists(std::string_view file) override { return inner_.FileExists(file); }
  bool KeyExists(std::string_view key, std::string_view file) override {
    return inner_.KeyExists(key, file);
  }
  nlohmann::json Load(std::string_view key, std::string_view file) override {
    return inner_.Load(key, file);
  }
  void Save(std::string_view key, const nlohmann::json& value, std::string_view file) override;
  void Quarantine(std::string_view key, std::string_view file, std::string_view reason) override;
  std::vector<QuarantinedValue> QuarantinedValues() override { return inner_.QuarantinedValues(); }
  void BeginGroup() override;
  void EndGroup() override;
  void AbandonGroup() override;

 private:
  // One write of the batch, kept so that it can be written again after another event's rollback.
  struct Write {
    bool quarantine = false;
    std::string key;
    std::string file;
    nlohmann::json value;  // what was saved
    std::string reason;    // why it was quarantined
  };

  bool Batching() const { return batchOpen_ || commitWaits_; }
  void OpenBatchGroup();
  // Rolls the batch's group back and writes the batch's writes again, the rolled-back event's
  // already taken off.
  void Rewrite();
  void CommitBatch();
  // The event now open was rolled back: it loses its writes and refuses the rest.
  void RollBackEvent();

  SaveStore& inner_;           // outlives this store by construction
  std::vector<Write> writes_;  // of the open batch, in order
  bool batchOpen_ = false;
  bool commitWaits_ = false;     // the batch ended while an event group was open
  bool batchGroupOpen_ = false;  // the store below holds the batch's group
  int groupDepth_ = 0;
  bool eventInBatch_ = false;  // the open outermost group is one of the batch's events
  bool eventRolledBack_ = false;
  size_t eventStart_ = 0;  // the open event's first write
};

}  // namespace platform
