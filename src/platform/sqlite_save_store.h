#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save_store.h"

namespace platform {

// The save store the game ships: every file in one SQLite database in the player's data folder.
// Each save is one WAL transaction with synchronous=FULL, so it costs about one fdatasync and a
// crash keeps every save whose call returned. A damaged database found at open is moved aside,
// never deleted, and a fresh one is started; RecoveryMessage() then says so for the player.
class SqliteSaveStore final : public SaveStore {
 public:
  static constexpr std::string_view DATABASE_NAME = "saves.db";

  // $XDG_DATA_HOME/quarterturn, else ~/.local/share/quarterturn.
  static std::filesystem::path DefaultFolder();

  // Creates the folder when missing. Throws SaveError when the database cannot be opened at all.
  explicit SqliteSaveStore(const std::filesystem::path& folder);
  ~SqliteSaveStore() override;
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  // Set when the database found at open was damaged and set aside: a text for the player.
  const std::optional<std::string>& RecoveryMessage() const { return recoveryMessage_; }
  // Where the damaged database was moved, when it was.
  const std::optional<std::filesystem::path>& DamagedCopy() const { return damagedCopy_; }
  const std::filesystem::path& DatabasePath() const { return path_; }

  bool FileExists(std::string_view file) override;
  bool KeyExists(std::string_view key, std::string_view file) override;
  nlohmann::json Load(std::string_view key, std::string_view file) override;
  void Save(std::string_view key, const nlohmann::json& value, std::string_view file) override;
  void Quarantine(std::string_view key, std::string_view file, std::string_view reason) override;
  std::vector<QuarantinedValue> QuarantinedValues() override;

  // Stores bytes as they are, bypassing encoding, to stand in for a damaged value.
  void SaveRawForTesting(std::string_view key, std::optional<std::string> raw,
                         std::string_view file);

 private:
  struct Connection;

  void MoveAside(const std::string& problem);

  std::filesystem::path path_;
  std::unique_ptr<Connection> connection_;
  std::optional<std::string> recoveryMessage_;
  std::optional<std::filesystem::path> damagedCopy_;
};

}  // namespace platform
