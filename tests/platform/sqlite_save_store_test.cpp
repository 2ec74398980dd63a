#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "engine/log.h"
#include "platform/sqlite_save_store.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::SaveError;
using platform::SqliteSaveStore;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

fs::path Database(const fs::path& folder) {
  return folder / SqliteSaveStore::DATABASE_NAME;
}

std::string Record(int i) {
  return "record " + std::to_string(i) + std::string(200, 'x');
}

// A database of many pages, all checkpointed into the main file when the store closes.
void WriteFullDatabase(const fs::path& folder) {
  SqliteSaveStore store(folder);
  for (int i = 0; i < 300; ++i) store.Save("key" + std::to_string(i), Record(i), "rewards");
}

struct DamageCase {
  const char* name;
  void (*prepare)(const fs::path& folder);
  bool damaged;  // expected to be moved aside
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

const DamageCase DAMAGE_CASES[] = {
    // SQLite reads an empty file as an empty database: nothing is lost, nothing to keep.
    {"EmptyFile", [](const fs::path& folder) { WriteBytes(Database(folder), ""); }, false},
    {"GarbageWithItsWal",
     [](const fs::path& folder) {
       WriteBytes(Database(folder), std::string(5000, '\x5a') + "not a database");
       WriteBytes(folder / "saves.db-wal", "stale log");
     },
     true},
    {"TruncatedToHalf",
     [](const fs::path& folder) {
       WriteFullDatabase(folder);
       fs::resize_file(Database(folder), fs::file_size(Database(folder)) / 2);
     },
     true},
    {"TruncatedInsideTheHeader",
     [](const fs::path& folder) {
       WriteFullDatabase(folder);
       fs::resize_file(Database(folder), 60);
     },
     true},
    // Copied without its -wal while a writer held commits there: an older, consistent database.
    {"WalMissing",
     [](const fs::path& folder) {
       TempFolder live;
       { SqliteSaveStore(live.Path()).Save("early", 1, "world_state"); }
       SqliteSaveStore writer(live.Path());
       writer.Save("late", 2, "world_state");
       ASSERT_TRUE(fs::exists(live.Path() / "saves.db-wal"));
       fs::copy_file(Database(live.Path()), Database(folder));
     },
     false},
};

class DamagedDatabaseTest : public testing::TestWithParam<DamageCase> {
 protected:
  TempFolder folder;
};

TEST_P(DamagedDatabaseTest, OpensKeepsTheDamagedFileAsideAndStartsFresh) {
  const DamageCase& c = GetParam();
  c.prepare(folder.Path());
  const std::string original = ReadBytes(Database(folder.Path()));
  engine::LogCapture log;

  SqliteSaveStore store(folder.Path());

  EXPECT_EQ(store.RecoveryMessage().has_value(), c.damaged);
  EXPECT_EQ(store.DamagedCopy().has_value(), c.damaged);
  if (c.damaged) {
    ASSERT_TRUE(store.DamagedCopy());
    const fs::path copy = *store.DamagedCopy();
    EXPECT_TRUE(std::regex_match(copy.filename().string(),
                                 std::regex(R"(saves\.db\.damaged-\d{8}T\d{6}Z)")))
        << copy;
    EXPECT_EQ(ReadBytes(copy), original) << "the damaged bytes are kept as they were";
    EXPECT_TRUE(log.Contains(copy.string(), engine::LogLevel::Error));
    EXPECT_FALSE(store.FileExists("rewards"));
  }
  if (std::string(c.name) == "GarbageWithItsWal") {
    const std::string suffix =
        store.DamagedCopy()->string().substr(Database(folder.Path()).string().size());
    EXPECT_EQ(ReadBytes(folder.Path() / ("saves.db-wal" + suffix)), "stale log");
  }
  if (std::string(c.name) == "WalMissing") {
    EXPECT_EQ(store.Load("early", "world_state"), 1);
  }
  store.Save("fresh", json{{"ok", true}}, "settings");
  EXPECT_EQ(store.Load("fresh", "settings"), (json{{"ok", true}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDatabaseTest, testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(SqliteSaveStoreTest, KeepsEverythingAcrossReopenInAFolderItCreates) {
  TempFolder root;
  const fs::path folder = root.Path() / "data" / "quarterturn";
  {
    SqliteSaveStore store(folder);
    store.Save("player_data", json{{"levelsComplete", 4}}, "world_state");
    store.Save("broken", json{{"v", 1}}, "world_state");
    store.Quarantine("broken", "world_state", "does not decode");
  }
  SqliteSaveStore store(folder);
  EXPECT_FALSE(store.RecoveryMessage());
  EXPECT_EQ(store.Load("player_data", "world_state"), (json{{"levelsComplete", 4}}));
  EXPECT_EQ(store.QuarantinedValues().size(), 1u);
}

// Failures that are not damage must never move the player's database aside.
TEST(SqliteSaveStoreTest, AnOpenThatFailsForOtherReasonsThrowsAndMovesNothing) {
  TempFolder root;
  WriteBytes(root.Path() / "file", "x");
  EXPECT_THROW(SqliteSaveStore(root.Path() / "file" / "sub"), SaveError);

  fs::create_directory(Database(root.Path()));  // the database path is taken by a folder
  EXPECT_THROW(SqliteSaveStore{root.Path()}, SaveError);
  EXPECT_TRUE(fs::is_directory(Database(root.Path())));
  EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 2);
}

// Root ignores file modes, but not the file size limit: past it every write fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST(SqliteSaveStoreTest, AFailingSaveThrowsAndLeavesEarlierStateIntact) {
  TempFolder folder;
  {
    SqliteSaveStore store(folder.Path());
    store.Save("player_data", json{{"levelsComplete", 1}}, "world_state");
    store.Save("settings", json{{"sfxVolume", 0.5}}, "settings");
    const auto walSize = fs::file_size(folder.Path() / "saves.db-wal");
    {
      FileSizeLimit limit(walSize);
      EXPECT_THROW(
          store.Save("player_data", json{{"levelsComplete", 2}, {"pad", std::string(9000, 'p')}},
                     "world_state"),
          SaveError);
    }
    EXPECT_EQ(store.Load("player_data", "world_state"), (json{{"levelsComplete", 1}}));
    store.Save("settings", json{{"sfxVolume", 0.25}}, "settings");  // still usable afterwards
  }
  SqliteSaveStore reopened(folder.Path());
  EXPECT_EQ(reopened.Load("player_data", "world_state"), (json{{"levelsComplete", 1}}));
  EXPECT_EQ(reopened.Load("settings", "settings"), (json{{"sfxVolume", 0.25}}));
}

TEST(SqliteSaveStoreTest, ASecondGameOnTheSameSaveIsRefusedWhileTheFirstHoldsIt) {
  TempFolder folder;
  SqliteSaveStore first(folder.Path());
  first.Save("settings", json{{"sfxVolume", 0.5}}, "settings");
  try {
    SqliteSaveStore second(folder.Path());
    ADD_FAILURE() << "a second store opened the database the first one holds";
  } catch (const SaveError& failure) {
    EXPECT_NE(std::string(failure.what()).find("locked"), std::string::npos) << failure.what();
  }
  EXPECT_EQ(first.Load("settings", "settings"), (json{{"sfxVolume", 0.5}}));
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
        << "a held save is not damage: " << entry.path();
  }
}

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) previous_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(SqliteSaveStoreTest, DefaultFolderFollowsTheXdgDataHome) {
  struct Case {
    const char* dataHome;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/home", "/data/home/quarterturn"},
      {nullptr, "/home/player/.local/share/quarterturn"},
      {"", "/home/player/.local/share/quarterturn"},
      {"relative/dir", "/home/player/.local/share/quarterturn"},  // the XDG rules ignore it
  };
  ScopedEnvironment home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome ? c.dataHome : "unset");
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(SqliteSaveStore::DefaultFolder(), fs::path(c.expected));
  }
}

}  // namespace
