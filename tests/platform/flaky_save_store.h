#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "platform/memory_save_store.h"
#include "platform/save_error.h"

// A store that fails on demand, as a full or read-only disk would: a failing save inside a group
// rolls the whole group back, and a failing commit leaves nothing of the group behind.
class FlakyStore final : public platform::SaveStore {
 public:
  platform::MemorySaveStore stored;
  std::optional<platform::SaveError> failure;  // while set, writes throw it
  bool onlyCommitsFail = false;
  int writesBeforeFailing = 0;  // writes that still land while `failure` is set

  void FailWith(int resultCode, int systemErrno = 0) {
    failure = platform::SaveError("simulated failure", resultCode, systemErrno);
  }

  bool FileExists(std::string_view file) override { return stored.FileExists(file); }
  bool KeyExists(std::string_view key, std::string_view file) override {
    return stored.KeyExists(key, file);
  }
  nlohmann::json Load(std::string_view key, std::string_view file) override {
    return stored.Load(key, file);
  }
  void Save(std::string_view key, const nlohmann::json& value, std::string_view file) override {
    if (WriteFails()) {
      if (depth_ > 0 && !rolledBack_) {
        stored.AbandonGroup();
        rolledBack_ = true;
      }
      throw *failure;
    }
    stored.Save(key, value, file);
  }
  void Quarantine(std::string_view key, std::string_view file, std::string_view reason) override {
    if (WriteFails()) throw *failure;
    stored.Quarantine(key, file, reason);
  }
  std::vector<platform::QuarantinedValue> QuarantinedValues() override {
    return stored.QuarantinedValues();
  }
  void BeginGroup() override {
    if (depth_++ == 0) stored.BeginGroup();
  }
  void EndGroup() override {
    if (--depth_ > 0) return;
    if (std::exchange(rolledBack_, false)) throw platform::SaveError("rolled back", 0, 0, false);
    if (failure && (onlyCommitsFail || writesBeforeFailing <= 0)) {
      stored.AbandonGroup();
      throw *failure;
    }
    stored.EndGroup();
  }
  void AbandonGroup() override {
    if (depth_ == 0) return;
    if (--depth_ == 0 && !std::exchange(rolledBack_, false)) stored.AbandonGroup();
  }

 private:
  bool WriteFails() { return failure && !onlyCommitsFail && writesBeforeFailing-- <= 0; }

  int depth_ = 0;
  bool rolledBack_ = false;
};
