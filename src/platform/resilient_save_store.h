#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save_store.h"

namespace platform {

// Keeps the game running on what it holds when the store below cannot write: a save that fails
// is kept in memory, read back from there, and written again before every later save until the
// store takes it. The player is told why, once per distinct reason.
class ResilientSaveStore final : public SaveStore {
 public:
  // Called with SaveError::PlayerReason() when a write fails, unless the last report gave the
  // same reason and nothing has been written since.
  using FailureCallback = std::function<void(const std::string& reason)>;

  ResilientSaveStore(std::unique_ptr<SaveStore> inner, FailureCallback onFailure);

  SaveStore& Inner() { return *inner_; }
  // True while saves are held in memory only.
  bool HoldsUnwrittenSaves() const { return !unwritten_.empty(); }
  // Tries to write what is held in memory, as when the game goes to the background or quits.
  // True when nothing is left unwritten.
  bool WriteHeldSaves();

  bool FileExists(std::string_view file) override;
  bool KeyExists(std::string_view key, std::string_view file) override;
  nlohmann::json Load(std::string_view key, std::string_view file) override;
  // Throws only for a value that can never be stored (SaveError that is not retryable).
  void Save(std::string_view key, const nlohmann::json& value, std::string_view file) override;
  // A failure to keep the copy is reported, not thrown: the stored bytes are still in place.
  void Quarantine(std::string_view key, std::string_view file, std::string_view reason) override;
  std::vector<QuarantinedValue> QuarantinedValues() override;
  // A group the store below cannot commit is held in memory whole, and written again whole.
  void BeginGroup() override;
  void EndGroup() override;
  void AbandonGroup() override;

 private:
  using File = std::map<std::string, nlohmann::json, std::less<>>;
  using Files = std::map<std::string, File, std::less<>>;

  static const nlohmann::json* Find(const Files& files, std::string_view key,
                                    std::string_view file);
  // What Load gives outside the open group: the held value, else the store's.
  nlohmann::json HeldOrStored(std::string_view key, std::string_view file);
  // Holds `value` as a save would leave it over what is visible now.
  void Hold(std::string_view key, nlohmann::json value, std::string_view file);
  // Writes every held save inside the store's open group. False, and reported, on failure.
  bool WriteHeldInto();
  void Failed(const SaveError& failure);
  void Succeeded() { lastReason_.reset(); }

  std::unique_ptr<SaveStore> inner_;
  FailureCallback onFailure_;
  Files unwritten_;  // saves the store refused, newest value per key
  Files group_;      // saves of the open group, for when the store's group fails
  int groupDepth_ = 0;
  bool innerGroupOpen_ = false;  // the store holds the whole group so far, held saves included
  bool groupRolledBack_ = false;
  std::optional<std::string> lastReason_;
};

}  // namespace platform
