/*
 * Tests the SQLite save store against real files in temporary folders: damaged and foreign
 * databases, failing writes, a second opener, log checkpoints and the choice of default folder.
 * The damage suite runs each table entry through the same steps: prepare the files, remember their
 * bytes, open the store, then check what was set aside, what was carried over and that saving
 * works again. Many tests close a store by ending its scope before they reopen the folder or read
 * the raw file, because an open store holds the database and may keep recent commits in the log
 * beside it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include <sqlite3.h>

#include "engine/log.h"
#include "platform/sqlite_save_store.h"
#include "support/logged_errors.h"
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

// The padding makes each record over 200 bytes, so 300 of them fill many pages and damage to one
// page can leave the others readable.
std::string Record(int i) {
  return "record " + std::to_string(i) + std::string(200, 'x');
}

constexpr int RECORDS = 300;
constexpr int QUARANTINED = 40;

// A database of many pages, all checkpointed into the main file when the store closes, with
// quarantined values in a table of their own pages.
void WriteFullDatabase(const fs::path& folder) {
  SqliteSaveStore store(folder);
  for (int i = 0; i < RECORDS; ++i) store.Save("key" + std::to_string(i), Record(i), "rewards");
  for (int i = 0; i < QUARANTINED; ++i) {
    // Plain Save would encode the text as valid JSON; the raw write stores bytes that do not
    // parse, which are then moved to quarantine.
    store.SaveRawForTesting("bad" + std::to_string(i), "not json " + Record(i), "rewards");
    store.Quarantine("bad" + std::to_string(i), "rewards", "test");
  }
}

// Rows of one b-tree page of `table`, and scribbles over that page.
int DamagePageOf(const fs::path& folder, const char* table, int leafIndex) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Database(folder).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  // dbstat is SQLite's virtual table of page use and exists only when the library is built with
  // it. The rows come in page order, so leafIndex 3 picks the fourth leaf of the table.
  const std::string sql = std::string("SELECT pageno, ncell FROM dbstat WHERE name = '") + table +
                          "' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET " +
                          std::to_string(leafIndex);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  // An EXPECT is used because the function returns a value, and gtest's ASSERT macros need a void
  // function.
  EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW) << sqlite3_errmsg(db);
  const int page = sqlite3_column_int(statement, 0);
  const int cells = sqlite3_column_int(statement, 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  std::fstream file(Database(folder), std::ios::binary | std::ios::in | std::ios::out);
  // SQLite numbers pages from 1, so page 3 starts at byte 8192. The factor must match the page
  // size of the database, or the scribble would hit parts of two pages.
  file.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  file << std::string(4096, '\x5a');
  return cells;
}

void ExecuteSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// What opening should do with the old files: leave them in place, or move them to a copy whose
// name says damaged or foreign.
enum class Aside { kNothing, kDamaged, kForeign };

struct DamageCase {
  const char* name;
  // Makes the files; returns how many of the RECORDS records must be kept at least.
  int (*prepare)(const fs::path& folder);
  Aside aside;
  // A lower limit, like the result of prepare: recovering more than this is no failure.
  int quarantinedKept;
};

// gtest finds this by name when it prints a parameter; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

const DamageCase DAMAGE_CASES[] = {
    // SQLite reads an empty file as an empty database: nothing is lost, nothing to keep.
    {"EmptyFile",
     [](const fs::path& folder) {
       WriteBytes(Database(folder), "");
       return 0;
     },
     Aside::kNothing, 0},
    {"GarbageWithItsWal",
     [](const fs::path& folder) {
       WriteBytes(Database(folder), std::string(5000, '\x5a') + "not a database");
       // The companions hold recognisable text so that the test can tell whether they were moved
       // along with the database, byte for byte.
       WriteBytes(folder / "saves.db-wal", "stale log");
       WriteBytes(folder / "saves.db-shm", "stale index");
       return 0;
     },
     Aside::kDamaged, 0},
    {"TruncatedToHalf",
     [](const fs::path& folder) {
       WriteFullDatabase(folder);
       fs::resize_file(Database(folder), fs::file_size(Database(folder)) / 2);
       return 0;  // the b-tree's inner pages may be in the lost half, hiding every row under them
     },
     Aside::kDamaged, 0},
    {"TruncatedInsideTheHeader",
     [](const fs::path& folder) {
       WriteFullDatabase(folder);
       // A SQLite header is 100 bytes long, so at 60 even the header is incomplete.
       fs::resize_file(Database(folder), 60);
       return 0;
     },
     Aside::kDamaged, 0},
    {"BadPageInTheQuarantine",
     [](const fs::path& folder) {
       WriteFullDatabase(folder);
       // The damage is confined to the quarantine table, so every save must come through, while no
       // quarantined value is demanded.
       DamagePageOf(folder, "quarantine", 0);
       return RECORDS;
     },
     Aside::kDamaged, 0},
    {"BadPageInTheSaves",
     [](const fs::path& folder) {
       WriteFullDatabase(folder);
       // The rows on the ruined page are the allowed loss: if it held 17 cells, at least 283 of
       // the 300 records must remain.
       return RECORDS - DamagePageOf(folder, "saves", 3);
     },
     Aside::kDamaged, QUARANTINED},
    {"AnotherApplicationsDatabase",
     [](const fs::path& folder) {
       // The table has the layout of the store's own, so the application id is what marks the file
       // as foreign. Its row uses a file name the test looks up later, to show that it was not
       // taken over.
       ExecuteSql(Database(folder),
                  "PRAGMA application_id=1234;"
                  "CREATE TABLE saves(file TEXT NOT NULL, key TEXT NOT NULL, value TEXT,"
                  "  PRIMARY KEY(file, key)) WITHOUT ROWID;"
                  "INSERT INTO saves VALUES('rewards', 'key0', 'theirs');");
       return 0;
     },
     Aside::kForeign, 0},
    {"ASqliteFileWithOtherTables",
     [](const fs::path& folder) {
       // No application id is set here; the unfamiliar table has to be enough.
       ExecuteSql(Database(folder), "CREATE TABLE notes(text); INSERT INTO notes VALUES('hi');");
       return 0;
     },
     Aside::kForeign, 0},
    // A journal beside the file sends the look to a handle that cannot roll it back into it.
    {"AnotherApplicationsDatabaseWithAJournal",
     [](const fs::path& folder) {
       ExecuteSql(Database(folder), "PRAGMA application_id=1234; CREATE TABLE notes(text);");
       WriteBytes(folder / "saves.db-journal", "");
       return 0;
     },
     Aside::kForeign, 0},
    // Copied without its -wal while a writer held commits there: an older, consistent database.
    {"WalMissing",
     [](const fs::path& folder) {
       TempFolder live;
       { SqliteSaveStore(live.Path()).Save("key0", Record(0), "rewards"); }
       // The first store has closed, which put key0 into the main file. This one stays open during
       // the copy, so key1 is still in the log that is left behind, and one record is what must be
       // kept.
       SqliteSaveStore writer(live.Path());
       writer.Save("key1", Record(1), "rewards");
       EXPECT_TRUE(fs::exists(live.Path() / "saves.db-wal"));
       fs::copy_file(Database(live.Path()), Database(folder));
       return 1;
     },
     Aside::kNothing, 0},
    // A log of garbage holds no valid commit: the database reads as it was before it.
    {"WalGarbled",
     [](const fs::path& folder) {
       WriteFullDatabase(folder);
       WriteBytes(folder / "saves.db-wal", std::string(70000, '\x33'));
       return RECORDS;
     },
     Aside::kNothing, QUARANTINED},
};

class DamagedDatabaseTest : public testing::TestWithParam<DamageCase> {
 protected:
  TempFolder folder;
};

TEST_P(DamagedDatabaseTest, KeepsTheBytesAsideCarriesOverWhatIsReadableAndWorks) {
  testing_support::ExpectErrors expectErrors;  // the damaged database
  const DamageCase& c = GetParam();
  const int mustKeep = c.prepare(folder.Path());
  // Taken before the store opens, since opening may move or rewrite these files. A companion that
  // does not exist gets no entry and is not checked later.
  std::map<std::string, std::optional<std::string>> original;
  for (const char* companion : {"", "-wal", "-shm"}) {
    const fs::path path = Database(folder.Path()).string() + companion;
    if (fs::exists(path)) original[companion] = ReadBytes(path);
  }
  // Has to exist before the store is opened, because the recovery is logged during construction.
  engine::LogCapture log;

  // Held in an optional so that the store can be closed in the middle of the test.
  std::optional<SqliteSaveStore> opened;
  opened.emplace(folder.Path());
  SqliteSaveStore& store = *opened;

  EXPECT_EQ(store.RecoveryMessage().has_value(), c.aside != Aside::kNothing);
  ASSERT_EQ(store.DamagedCopy().has_value(), c.aside != Aside::kNothing);
  if (c.aside != Aside::kNothing) {
    const fs::path copy = *store.DamagedCopy();
    const char* kind = c.aside == Aside::kForeign ? "foreign" : "damaged";
    EXPECT_TRUE(
        std::regex_match(copy.filename().string(),
                         std::regex(std::string(R"(saves\.db\.)") + kind + R"(-\d{8}T\d{6}Z)")))
        << copy;
    // The suffix goes after the whole new name, which is where SQLite looks for a database's log,
    // so the copy can still be opened together with it.
    for (const auto& [companion, bytes] : original) {
      EXPECT_EQ(ReadBytes(copy.string() + companion), bytes)
          << "the bytes of saves.db" << companion << " are kept as they were";
    }
    EXPECT_TRUE(log.Contains(copy.string(), engine::LogLevel::Error));
    EXPECT_NE(store.RecoveryMessage()->find(copy.filename().string()), std::string::npos);
  }
  int kept = 0;
  for (int i = 0; i < RECORDS; ++i) {
    const std::string key = "key" + std::to_string(i);
    // A missing record is tolerated here and weighed by the count below, but one that is present
    // must have its exact content.
    if (!store.KeyExists(key, "rewards")) continue;
    ++kept;
    EXPECT_EQ(store.Load(key, "rewards"), Record(i)) << key;
  }
  EXPECT_GE(kept, mustKeep);
  if (c.aside == Aside::kForeign) {
    EXPECT_FALSE(store.FileExists("rewards")) << "not adopted";
  }
  EXPECT_GE(static_cast<int>(store.QuarantinedValues().size()), c.quarantinedKept);

  store.Save("fresh", json{{"ok", true}}, "settings");
  EXPECT_EQ(store.Load("fresh", "settings"), (json{{"ok", true}}));
  const std::optional<std::string> message = store.RecoveryMessage();
  // The store must be closed first, since a second one is refused while the first holds the
  // database. The message is copied out above because it would go with the store.
  opened.reset();
  SqliteSaveStore reopened(folder.Path());
  EXPECT_FALSE(reopened.RecoveryMessage()) << "the new database is good: " << *message;
  EXPECT_EQ(reopened.Load("fresh", "settings"), (json{{"ok", true}}));
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedDatabaseTest, testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Reads the id straight from the file header, where SQLite keeps it at byte 68, highest byte
// first: 00 00 04 D2 gives 1234. The store should be closed, or the header page may still be in
// the log. Unsigned bytes keep values above 127 from being sign-extended.
std::uint32_t ApplicationId(const fs::path& folder) {
  const std::string header = ReadBytes(Database(folder)).substr(68, 4);
  std::uint32_t id = 0;
  for (unsigned char byte : header) id = id << 8 | byte;
  return id;
}

TEST(SqliteSaveStoreTest, MarksItsDatabaseAndAdoptsOneOfItsOwnWithoutTheMark) {
  TempFolder folder;
  // Sets no application id, so the store has to recognise the table by its layout. The value is
  // JSON text, hence the inner quotes around kept.
  ExecuteSql(Database(folder.Path()),
             "CREATE TABLE saves(file TEXT NOT NULL, key TEXT NOT NULL, value TEXT,"
             "  PRIMARY KEY(file, key)) WITHOUT ROWID;"
             "INSERT INTO saves VALUES('rewards', 'key0', '\"kept\"');");
  {
    SqliteSaveStore store(folder.Path());
    EXPECT_FALSE(store.RecoveryMessage());
  }
  EXPECT_EQ(ApplicationId(folder.Path()),
            static_cast<std::uint32_t>(SqliteSaveStore::APPLICATION_ID));
  SqliteSaveStore store(folder.Path());
  EXPECT_EQ(store.Load("key0", "rewards"), "kept");
}

TEST(SqliteSaveStoreTest, TheLogIsFoldedInRegularlyAndOnRequest) {
  TempFolder folder;
  const fs::path wal = folder.Path() / "saves.db-wal";
  SqliteSaveStore store(folder.Path());
  // Starts at 1 and so makes one save fewer than the limit; the next save is the one that triggers
  // the checkpoint and empties the log.
  for (int i = 1; i < SqliteSaveStore::SAVES_PER_CHECKPOINT; ++i) store.Save("k", i, "f");
  EXPECT_GT(fs::file_size(wal), 0u);
  store.Save("k", 0, "f");
  EXPECT_EQ(fs::file_size(wal), 0u);
  store.Save("k", 1, "f");
  store.BeginGroup();
  store.Save("k", 2, "f");
  // Inside a group the changes are not committed yet, so the log can be folded in only once
  // EndGroup has run. The size of 0 afterwards shows that the request was kept and not dropped.
  store.Checkpoint();  // waits for the group
  store.EndGroup();
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(store.Load("k", "f"), 2);
}

TEST(SqliteSaveStoreTest, KeepsEverythingAcrossReopenInAFolderItCreates) {
  TempFolder root;
  const fs::path folder = root.Path() / "data" / "quarterturn";
  {
    SqliteSaveStore store(folder);
    store.Save("player_data", json{{"levelsComplete", 4}}, "world_state");
    // This value is valid JSON, so it is set aside because a caller asks for it, not because
    // reading it failed.
    store.Save("broken", json{{"v", 1}}, "world_state");
    store.Quarantine("broken", "world_state", "does not decode");
  }
  SqliteSaveStore store(folder);
  EXPECT_FALSE(store.RecoveryMessage());
  EXPECT_EQ(store.Load("player_data", "world_state"), (json{{"levelsComplete", 4}}));
  EXPECT_EQ(store.QuarantinedValues().size(), 1u);
}

// Told at every read while the bytes stay in place; the game tells the player once.
TEST(SqliteSaveStoreTest, AnUnreadableValueIsSetAsideOnceAndToldAtEachRead) {
  testing_support::ExpectErrors expectErrors;  // the unreadable value
  TempFolder root;
  SqliteSaveStore store(root.Path());
  std::vector<std::string> told;
  store.onUnreadable = [&](std::string_view key, std::string_view file) {
    told.push_back(std::string(file) + "/" + std::string(key));
  };
  // The closing brace is missing, so parsing fails at each read. Two loads must give two calls of
  // onUnreadable but a single quarantined row.
  store.SaveRawForTesting("player_data", "{\"levelsComplete\": 4", "world_state");
  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());
  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());
  EXPECT_EQ(told, (std::vector<std::string>{"world_state/player_data", "world_state/player_data"}));
  EXPECT_EQ(store.QuarantinedValues().size(), 1u);
}

// Failures that are not damage must never move the player's database aside.
TEST(SqliteSaveStoreTest, AnOpenThatFailsForOtherReasonsThrowsAndMovesNothing) {
  TempFolder root;
  // A regular file stands where a parent folder would be needed, so the folder cannot be created.
  WriteBytes(root.Path() / "file", "x");
  EXPECT_THROW(SqliteSaveStore(root.Path() / "file" / "sub"), SaveError);

  fs::create_directory(Database(root.Path()));  // the database path is taken by a folder
  EXPECT_THROW(SqliteSaveStore{root.Path()}, SaveError);
  EXPECT_TRUE(fs::is_directory(Database(root.Path())));
  // The two entries are the plain file and the folder in the database's place; a copy set aside or
  // a leftover would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 2);
}

// Root ignores file modes, but not the file size limit: past it every write fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead, so this must come before the limit is lowered.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit changes, because an unprivileged process could not raise a lowered hard
    // limit again.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so no write meets the low limit while the signal can
    // still end the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time, possibly in the middle of
  // another limit's scope.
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
    // The log grows at its end, so a limit equal to its present size makes the next appended
    // commit fail while reads and earlier data are unaffected.
    const auto walSize = fs::file_size(folder.Path() / "saves.db-wal");
    {
      FileSizeLimit limit(walSize);
      EXPECT_THROW(
          store.Save("player_data", json{{"levelsComplete", 2}, {"pad", std::string(9000, 'p')}},
                     "world_state"),
          SaveError);
    }
    // Read through the same store, to show that the failed save was undone in the open connection
    // as well as on disk.
    EXPECT_EQ(store.Load("player_data", "world_state"), (json{{"levelsComplete", 1}}));
    store.Save("settings", json{{"sfxVolume", 0.25}}, "settings");  // still usable afterwards
  }
  SqliteSaveStore reopened(folder.Path());
  EXPECT_EQ(reopened.Load("player_data", "world_state"), (json{{"levelsComplete", 1}}));
  EXPECT_EQ(reopened.Load("settings", "settings"), (json{{"sfxVolume", 0.25}}));
}

// A commit that cannot be written leaves nothing of the group, now or after reopening.
TEST(SqliteSaveStoreTest, AGroupWhoseCommitFailsLeavesNothingBehind) {
  TempFolder folder;
  {
    SqliteSaveStore store(folder.Path());
    store.Save("a", 0, "f");
    const auto walSize = fs::file_size(folder.Path() / "saves.db-wal");
    // Declared after the store and so destroyed before it: the limit is lifted by the time the
    // store closes and may write to its files.
    FileSizeLimit limit(walSize);
    store.BeginGroup();
    store.Save("a", 1, "f");
    // Saves in a group must not throw here; the failure has to surface at EndGroup, where the
    // commit is written.
    store.Save("b", std::string(9000, 'b'), "f");
    try {
      store.EndGroup();
      ADD_FAILURE() << "the commit could not have been written";
    } catch (const SaveError& failure) {
      // Retryable tells the caller that the same group may be tried again, and a result code of 0
      // would be SQLite's code for success.
      EXPECT_TRUE(failure.Retryable());
      EXPECT_NE(failure.ResultCode(), 0);
    }
    EXPECT_EQ(store.Load("a", "f"), 0);
    EXPECT_FALSE(store.KeyExists("b", "f"));
  }
  SqliteSaveStore reopened(folder.Path());
  EXPECT_EQ(reopened.Load("a", "f"), 0);
  EXPECT_FALSE(reopened.KeyExists("b", "f"));
}

TEST(SqliteSaveStoreTest, ASecondGameOnTheSameSaveIsRefusedWhileTheFirstHoldsIt) {
  TempFolder folder;
  SqliteSaveStore first(folder.Path());
  first.Save("settings", json{{"sfxVolume", 0.5}}, "settings");
  try {
    SqliteSaveStore second(folder.Path());
    ADD_FAILURE() << "a second store opened the database the first one holds";
  } catch (const SaveError& failure) {
    // The reason must be readable in the message, so that a held database can be told from a
    // broken one.
    EXPECT_NE(std::string(failure.what()).find("locked"), std::string::npos) << failure.what();
  }
  EXPECT_EQ(first.Load("settings", "settings"), (json{{"sfxVolume", 0.5}}));
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
        << "a held save is not damage: " << entry.path();
  }
}

// Sets or, for a null value, unsets a variable and puts the old state back at the end of the
// scope. The name is kept as a pointer, so it must outlive the object, as a literal does.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied into a string because a later setenv may invalidate the pointer getenv returned. An
    // empty optional means the variable was unset, which the destructor restores as unset and not
    // as empty.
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
    // Built anew for each case and declared inside the loop, so one case's value is gone before
    // the next is set. HOME stays fixed outside, which makes the fallback path predictable.
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(SqliteSaveStore::DefaultFolder(), fs::path(c.expected));
  }
}

}  // namespace
