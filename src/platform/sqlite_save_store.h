#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save_store.h"

namespace platform {

// The save store the game ships: every file in one SQLite database in the player's data folder.
// Each save (or group) is one WAL transaction with synchronous=FULL, so it costs about one
// fdatasync and a crash keeps every save whose call returned. The database is checked read-only
// before anything writes to it: a damaged one is copied aside byte for byte with its -wal and
// -shm, every record still readable is carried into a fresh database, and RecoveryMessage() says
// so for the player; a SQLite file that is not ours is set aside untouched.
class SqliteSaveStore final : public SaveStore {
 public:
  static constexpr std::string_view DATABASE_NAME = "saves.db";
  // Marks our databases, so that another program's SQLite file is never adopted.
  static constexpr int APPLICATION_ID = 0x51547572;  // "QTur"
  // The write-ahead log is folded into the database at least this often.
  static constexpr int SAVES_PER_CHECKPOINT = 32;

  // $XDG_DATA_HOME/quarterturn, else ~/.local/share/quarterturn.
  static std::filesystem::path DefaultFolder();

  // Creates the folder when missing. Throws SaveError when the database cannot be opened at all;
  // its PlayerReason() then says why in words ("permission denied"), so the caller can run the
  // game on a MemorySaveStore and tell the player at once.
  explicit SqliteSaveStore(const std::filesystem::path& folder);
  ~SqliteSaveStore() override;
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  // Set when the database found at open was damaged or not ours: a text for the player saying
  // what happened and what was kept.
  const std::optional<std::string>& RecoveryMessage() const { return recoveryMessage_; }
  // Where the bytes of the database found at open were kept, when they were set aside.
  const std::optional<std::filesystem::path>& DamagedCopy() const { return damagedCopy_; }
  const std::filesystem::path& DatabasePath() const { return path_; }
  // Commits that wrote something since the store was opened: each one waited on the disk.
  uint64_t WritingCommits() const { return writingCommits_; }
  // Told after each commit that wrote something, so a copy kept elsewhere (the browser's) can
  // follow.
  std::function<void()> onWritingCommit;

  bool FileExists(std::string_view file) override;
  bool KeyExists(std::string_view key, std::string_view file) override;
  nlohmann::json Load(std::string_view key, std::string_view file) override;
  void Save(std::string_view key, const nlohmann::json& value, std::string_view file) override;
  void Quarantine(std::string_view key, std::string_view file, std::string_view reason) override;
  std::vector<QuarantinedValue> QuarantinedValues() override;
  void BeginGroup() override;
  void EndGroup() override;
  void AbandonGroup() override;

  // Folds the write-ahead log into the database, as when the game goes to the background. Waits
  // for the open group, if any, to commit. Throws SaveError.
  void Checkpoint();

  // Stores bytes as they are, bypassing encoding, to stand in for a damaged value.
  void SaveRawForTesting(std::string_view key, std::optional<std::string> raw,
                         std::string_view file);

 private:
  struct Connection;

  struct Salvage;

  void SetAside(const std::string& problem, bool foreign, const std::optional<std::string>& shm);
  Salvage ReadWhatIsReadable();
  void StartOver(const Salvage& salvage);
  void Committed();
  void RollBackGroup();
  // Runs a write in its own transaction, or inside the open group.
  template <class Body>
  void Write(std::string_view doing, Body body);

  std::filesystem::path path_;
  std::unique_ptr<Connection> connection_;
  std::optional<std::string> recoveryMessage_;
  std::optional<std::filesystem::path> damagedCopy_;
  int groupDepth_ = 0;
  bool groupRolledBack_ = false;
  int commitsSinceCheckpoint_ = 0;
  uint64_t writingCommits_ = 0;
  int64_t changesSeen_ = 0;  // sqlite3_total_changes64 at the last commit
};

}  // namespace platform
