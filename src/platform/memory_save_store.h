#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save_store.h"

namespace platform {

// The save store of unit tests and of a game whose database cannot be opened: the same promises
// as the shipped store, minus durability. Values are kept as encoded text so a caller's copy can
// never alias what is stored.
class MemorySaveStore final : public SaveStore {
 public:
  bool FileExists(std::string_view file) override;
  bool KeyExists(std::string_view key, std::string_view file) override;
  nlohmann::json Load(std::string_view key, std::string_view file) override;
  void Save(std::string_view key, const nlohmann::json& value, std::string_view file) override;
  void Quarantine(std::string_view key, std::string_view file, std::string_view reason) override;
  std::vector<QuarantinedValue> QuarantinedValues() override { return quarantine_; }
  void BeginGroup() override;
  void EndGroup() override;
  void AbandonGroup() override;

  // Stores bytes as they are, bypassing encoding, to stand in for a damaged value.
  void SaveRawForTesting(std::string_view key, std::optional<std::string> raw,
                         std::string_view file);

 private:
  using File = std::map<std::string, std::optional<std::string>, std::less<>>;
  using Files = std::map<std::string, File, std::less<>>;
  const std::optional<std::string>* Find(std::string_view key, std::string_view file) const;
  void RollBackGroup();

  Files files_;
  std::vector<QuarantinedValue> quarantine_;
  // What was stored when the outermost group began.
  Files groupStartFiles_;
  std::vector<QuarantinedValue> groupStartQuarantine_;
  int groupDepth_ = 0;
  bool groupRolledBack_ = false;
};

}  // namespace platform
