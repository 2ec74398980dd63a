#include "platform/sqlite_save_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "platform/stored_value.h"
#include "platform/utc_time.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS saves("
    "  file TEXT NOT NULL, key TEXT NOT NULL, value TEXT, PRIMARY KEY(file, key)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS quarantine("
    "  id INTEGER PRIMARY KEY, file TEXT NOT NULL, key TEXT NOT NULL, raw BLOB,"
    "  quarantinedAt TEXT NOT NULL, reason TEXT NOT NULL);";
// Columns as "name type notnull pk;", as SCHEMA makes them.
constexpr std::string_view SAVES_SHAPE = "file TEXT 1 1;key TEXT 1 2;value TEXT 0 0;";
constexpr std::string_view QUARANTINE_SHAPE =
    "id INTEGER 0 1;file TEXT 1 0;key TEXT 1 0;raw BLOB 0 0;quarantinedAt TEXT 1 0;reason TEXT 1 "
    "0;";

// A failure inside this file, with SQLite's result code so open can tell damage from the rest,
// and the errno behind it so the player can be told "the disk is full".
struct SqliteFailure {
  int code;
  std::string message;
  int systemErrno = 0;
};

int SystemErrno(sqlite3* db, int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return db ? sqlite3_system_errno(db) : 0;
    default:
      return 0;  // any errno left from earlier calls has nothing to do with this failure
  }
}

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view doing) {
  throw SqliteFailure{code,
                      std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                      SystemErrno(db, code)};
}

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}
// A prepared statement, kept for the life of the connection.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql) : db_(db) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) Fail(db, rc, "preparing a statement");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  bool Prepared() const { return stmt_ != nullptr; }
  Statement(Statement&& other) noexcept { *this = std::move(other); }
  Statement& operator=(Statement&& other) noexcept {
    std::swap(db_, other.db_);
    std::swap(stmt_, other.stmt_);
    return *this;
  }

  // Binds and resets on scope exit, so no call leaves a statement holding a read lock.
  class Use {
   public:
    explicit Use(Statement& statement) : s_(statement) {}
    ~Use() {
      sqlite3_reset(s_.stmt_);
      sqlite3_clear_bindings(s_.stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& Bind(int index, std::string_view text) {
      Check(sqlite3_bind_text(s_.stmt_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC));
      return *this;
    }
    Use& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Use& Bind(int index, const std::optional<std::string>& text) {
      if (text) return Bind(index, std::string_view(*text));
      Check(sqlite3_bind_null(s_.stmt_, index));
      return *this;
    }
    // True while there is a row.
    bool Step() {
      int rc = sqlite3_step(s_.stmt_);
      if (rc == SQLITE_ROW) return true;
      if (rc == SQLITE_DONE) return false;
      Fail(s_.db_, rc, "running a statement");
    }
    std::optional<std::string> Text(int column) const {
      if (sqlite3_column_type(s_.stmt_, column) == SQLITE_NULL) return std::nullopt;
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s_.stmt_, column));
      int size = sqlite3_column_bytes(s_.stmt_, column);
      return std::string(bytes ? bytes : "", static_cast<size_t>(size));
    }

   private:
    void Check(int rc) {
      if (rc != SQLITE_OK) Fail(s_.db_, rc, "binding a parameter");
    }
    Statement& s_;
  };

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

void Execute(sqlite3* db, const char* sql, std::string_view doing) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, doing);
}

// The first column of the first row of a pragma, as text.
std::string PragmaText(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  Statement::Use use(statement);
  std::string text;
  if (use.Step()) text = use.Text(0).value_or("");
  return text;
}

// An open database handle that never checkpoints on close, for looking at a file that may not be
// good: closing must not delete a -wal that belongs to it.
class Database {
 public:
  Database(const std::string& path, int flags) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (rc != SQLITE_OK) {
      SqliteFailure failure{rc, "opening the database: " + std::string(sqlite3_errstr(rc)),
                            SystemErrno(db_, rc)};
      if (db_) failure.message = "opening the database: " + std::string(sqlite3_errmsg(db_));
      sqlite3_close_v2(db_);
      throw failure;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~Database() { sqlite3_close_v2(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// A table's columns as "name type notnull pk;", empty when there is no such table.
std::string Shape(sqlite3* db, std::string_view table) {
  Statement statement(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
  Statement::Use use(statement);
  use.Bind(1, table);
  std::string shape;
  while (use.Step()) {
    for (int column = 0; column < 4; ++column) {
      shape += use.Text(column).value_or("");
      shape += column == 3 ? ';' : ' ';
    }
  }
  return shape;
}

// What the database found at open is, told apart without writing a byte to it.
struct Verdict {
  enum Kind { kOurs, kDamaged, kForeign } kind = kOurs;
  std::string problem;
};

// SQLite starts a missing or empty file as a new database: there is nothing in it to lose.
bool Blank(const std::string& path) {
  std::error_code error;
  return !fs::exists(path, error) ||
         (fs::is_regular_file(path, error) && fs::is_empty(path, error));
}

// What a failure while looking says of the file. Rethrows one that says nothing of it.
Verdict Judged(const SqliteFailure& failure) {
  if (IsDamage(failure.code)) return {Verdict::kDamaged, failure.message};
  // A hot rollback journal: opening for writing rolls it back, as after any crash.
  if (failure.code == SQLITE_READONLY_ROLLBACK) return {};
  throw failure;
}

// Reads, and never writes, an open database to tell what it is. Throws SqliteFailure when it
// cannot be looked at for reasons other than damage.
Verdict Look(sqlite3* db) {
  try {
    const long id = std::stol(PragmaText(db, "PRAGMA application_id"));
    if (id != 0 && id != SqliteSaveStore::APPLICATION_ID) {
      return {Verdict::kForeign,
              "it belongs to another application (id " + std::to_string(id) + ")"};
    }
    const std::string saves = Shape(db, "saves");
    const std::string quarantine = Shape(db, "quarantine");
    if (saves.empty()) {
      if (std::stol(PragmaText(db, "SELECT count(*) FROM sqlite_schema")) == 0) return {};
      return {Verdict::kForeign, "it holds no saves table"};
    }
    if (saves != SAVES_SHAPE || (!quarantine.empty() && quarantine != QUARANTINE_SHAPE)) {
      return {Verdict::kForeign, "its tables are not the game's"};
    }
    const std::string check = PragmaText(db, "PRAGMA quick_check");
    if (check != "ok") return {Verdict::kDamaged, "integrity check: " + check};
    return {};
  } catch (const SqliteFailure& failure) {
    return Judged(failure);
  }
}

// Looks at the file through a read-only handle of its own, for when reading it through one that
// may write would roll a journal back into it first.
Verdict Probe(const std::string& path) {
  try {
    Database database(path, SQLITE_OPEN_READONLY);
    return Look(database.Get());
  } catch (const SqliteFailure& failure) {
    return Judged(failure);
  }
}

using Row = std::vector<std::optional<std::string>>;

// Every row of a table that can still be read, in `columns` (the first `keyColumns` of them the
// primary key). Read from both ends, so a bad page costs only the rows on it; `complete` is
// cleared when rows were lost or the table could not be read at all.
std::vector<Row> ReadableRows(sqlite3* db, std::string_view table, std::string_view columns,
                              std::string_view keys, int columnCount, int keyColumns,
                              bool& complete) {
  std::vector<Row> rows;
  std::set<Row> seen;
  for (const char* order : {" ASC", " DESC"}) {
    std::string orderBy;
    for (size_t from = 0; from <= keys.size();) {
      size_t comma = std::min(keys.find(',', from), keys.size());
      orderBy +=
          (orderBy.empty() ? "" : ", ") + std::string(keys.substr(from, comma - from)) + order;
      from = comma + 1;
    }
    const std::string sql =
        "SELECT " + std::string(columns) + " FROM " + std::string(table) + " ORDER BY " + orderBy;
    try {
      Statement statement(db, sql.c_str());
      Statement::Use use(statement);
      while (use.Step()) {
        Row row;
        for (int column = 0; column < columnCount; ++column) row.push_back(use.Text(column));
        if (!seen.insert(Row(row.begin(), row.begin() + keyColumns)).second) return rows;
        rows.push_back(std::move(row));
      }
      return rows;  // read to the end without a failure
    } catch (const SqliteFailure& failure) {
      engine::Log::Warning("Salvaging the " + std::string(table) +
                           " table stopped: " + failure.message);
    }
  }
  complete = false;
  return rows;
}

std::optional<std::string> ReadFileIfAny(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* COMPANIONS[] = {"", "-wal", "-shm", "-journal"};

}  // namespace

struct SqliteSaveStore::Salvage {
  std::vector<Row> saves;
  std::vector<Row> quarantine;
  bool complete = true;
};

struct SqliteSaveStore::Connection {
  sqlite3* db = nullptr;
  Statement fileExists, keyExists, load, upsert, quarantineStored, quarantined;
  Statement begin, commit, rollback;

  // Throws SqliteFailure. Nothing is read or written yet: Look() may tell first what the file
  // is, and closing before Ready() leaves it as it was, its log not folded in.
  explicit Connection(const std::string& path) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc != SQLITE_OK) {
      SqliteFailure failure{rc, "opening the database: " + std::string(sqlite3_errstr(rc)),
                            SystemErrno(db, rc)};
      if (db) failure.message = "opening the database: " + std::string(sqlite3_errmsg(db));
      sqlite3_close_v2(db);
      db = nullptr;
      throw failure;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    try {
      // Before the first read, so that the log's index is kept in this process's memory: the
      // look below then leaves the -shm file as it found it.
      Execute(db, "PRAGMA locking_mode=EXCLUSIVE", "taking the database for this process");
    } catch (const SqliteFailure&) {
      Close();
      throw;
    }
  }
  ~Connection() { Close(); }

  Verdict Look() const { return platform::Look(db); }

  // Throws SqliteFailure. The file has been found to be ours, or absent, before.
  void Ready() {
    try {
      if (sqlite3_db_readonly(db, "main") == 1) {
        throw SqliteFailure{SQLITE_READONLY, "the database file may not be written", EACCES};
      }
      if (PragmaText(db, "PRAGMA journal_mode=WAL") != "wal") {
        throw SqliteFailure{SQLITE_CANTOPEN, "the database refused write-ahead logging",
                            sqlite3_system_errno(db)};
      }
      Execute(db, "PRAGMA synchronous=FULL", "setting durable commits");
      Execute(db, SCHEMA, "creating the tables");
      if (PragmaText(db, "PRAGMA application_id") == "0") {
        const std::string mark =
            "PRAGMA application_id=" + std::to_string(SqliteSaveStore::APPLICATION_ID);
        Execute(db, mark.c_str(), "marking the database as the game's");
      }
      fileExists = Statement(db, "SELECT 1 FROM saves WHERE file = ?1 LIMIT 1");
      keyExists = Statement(db, "SELECT 1 FROM saves WHERE file = ?1 AND key = ?2");
      load = Statement(db, "SELECT value FROM saves WHERE file = ?1 AND key = ?2");
      upsert = Statement(db,
                         "INSERT INTO saves(file, key, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(file, key) DO UPDATE SET value = excluded.value");
      begin = Statement(db, "BEGIN IMMEDIATE");
      commit = Statement(db, "COMMIT");
      rollback = Statement(db, "ROLLBACK");
      // The database is good: closing may fold the log into it again.
      int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      if (rc != SQLITE_OK) Fail(db, rc, "setting the log to be folded in on close");
    } catch (const SqliteFailure&) {
      Close();
      throw;
    }
  }

  // Prepared when first needed: most runs never find a value to set aside, and these two cost
  // more to prepare than all the others.
  Statement& QuarantineStored() {
    if (!quarantineStored.Prepared()) {
      quarantineStored = Statement(
          db,
          "INSERT INTO quarantine(file, key, raw, quarantinedAt, reason) "
          "SELECT s.file, s.key, s.value, ?3, ?4 FROM saves s WHERE s.file = ?1 AND s.key = ?2 "
          "AND NOT EXISTS (SELECT 1 FROM quarantine q "
          "WHERE q.file = s.file AND q.key = s.key AND q.raw IS s.value)");
    }
    return quarantineStored;
  }
  Statement& Quarantined() {
    if (!quarantined.Prepared()) {
      quarantined =
          Statement(db, "SELECT file, key, raw, quarantinedAt, reason FROM quarantine ORDER BY id");
    }
    return quarantined;
  }

  void Close() {
    for (Statement* statement : {&fileExists, &keyExists, &load, &upsert, &quarantineStored,
                                 &quarantined, &begin, &commit, &rollback}) {
      *statement = Statement();
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }

  // Rolls back the open transaction, if any. The failure that got us here is the one worth
  // reporting, so a failing rollback is only logged.
  void RollBack() {
    if (sqlite3_get_autocommit(db)) return;
    try {
      Statement::Use(rollback).Step();
    } catch (const SqliteFailure& failure) {
      engine::Log::Error("Rolling back saves failed: " + failure.message);
    }
  }

  // Runs body inside one transaction; on failure rolls back and rethrows.
  template <class Body>
  void Transaction(Body body) {
    Statement::Use(begin).Step();
    try {
      body();
      Statement::Use(commit).Step();
    } catch (...) {
      RollBack();
      throw;
    }
  }
};

std::filesystem::path SqliteSaveStore::DefaultFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "quarterturn";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : ".";
  }
  return std::filesystem::path(home) / ".local" / "share" / "quarterturn";
}

SqliteSaveStore::SqliteSaveStore(const std::filesystem::path& folder)
    : path_(folder / DATABASE_NAME) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw SaveError("Cannot create the save folder " + folder.string() + ": " + error.message(),
                    SQLITE_CANTOPEN, error.value());
  }
  const auto failed = [&](std::string_view doing, const SqliteFailure& failure) {
    int systemErrno = failure.systemErrno;
    // The errno SQLite keeps for a failed open is that of its last attempt (often ENOENT); the
    // player needs to know whether it was the permissions.
    if ((failure.code & 0xff) == SQLITE_CANTOPEN || (failure.code & 0xff) == SQLITE_READONLY) {
      const bool exists = access(path_.c_str(), F_OK) == 0;
      if (access(exists ? path_.c_str() : folder.c_str(), exists ? R_OK | W_OK : W_OK | X_OK) !=
          0) {
        systemErrno = errno;
      }
    }
    return SaveError(std::string(doing) + " " + path_.string() + ": " + failure.message,
                     failure.code, systemErrno);
  };
  const std::string path = path_.string();
  std::optional<std::string> shm;
  std::unique_ptr<Connection> connection;
  Verdict verdict;
  const bool blank = Blank(path);
  try {
    // With no journal to roll back, the handle the game keeps can look without writing; one the
    // file refuses to write through is told apart by the look of a read-only handle.
    if (!blank && !fs::exists(path + "-journal")) {
      connection = std::make_unique<Connection>(path);
      if (sqlite3_db_readonly(connection->db, "main") == 1) connection.reset();
    }
    if (connection) {
      verdict = connection->Look();
    } else if (!blank) {
      // Read before the look, which may rewrite the shared-memory index.
      shm = ReadFileIfAny(path + "-shm");
      verdict = Probe(path);
    }
  } catch (const SqliteFailure& failure) {
    throw failed("Cannot open the save database", failure);
  }
  if (verdict.kind != Verdict::kOurs) {
    connection.reset();
    if (!shm) shm = ReadFileIfAny(path + "-shm");
    const bool foreign = verdict.kind == Verdict::kForeign;
    SetAside(verdict.problem, foreign, shm);
    Salvage salvage;
    if (!foreign) {
      try {
        salvage = ReadWhatIsReadable();
      } catch (const SqliteFailure& failure) {
        engine::Log::Warning("Nothing could be read from the damaged save database: " +
                             failure.message);
        salvage.complete = false;
      }
    }
    try {
      StartOver(salvage);
    } catch (const SqliteFailure& failure) {
      throw failed("Cannot start a new save database", failure);
    }
    const std::string kept = damagedCopy_->filename().string();
    if (foreign) {
      recoveryMessage_ = "The save file was not one of this game's. It was kept as " + kept +
                         ", untouched, and the game starts with new progress.";
    } else if (salvage.saves.empty()) {
      recoveryMessage_ =
          "Your saved progress was damaged and none of it could be read. It was "
          "kept as " +
          kept + " and the game starts with new progress.";
    } else {
      recoveryMessage_ =
          "Your saved progress was damaged. " + std::to_string(salvage.saves.size()) +
          " saved records could be read " +
          (salvage.complete ? "and were all kept" : "and were kept, some others were lost") +
          "; the damaged file was kept as " + kept + ".";
    }
  }
  try {
    if (!connection) connection = std::make_unique<Connection>(path);
    connection->Ready();
  } catch (const SqliteFailure& failure) {
    throw failed("Cannot open the save database", failure);
  }
  connection_ = std::move(connection);
  changesSeen_ = sqlite3_total_changes64(connection_->db);
}

SqliteSaveStore::~SqliteSaveStore() = default;

void SqliteSaveStore::SetAside(const std::string& problem, bool foreign,
                               const std::optional<std::string>& shm) {
  const std::string base = path_.string();
  const std::string kind = foreign ? ".foreign-" : ".damaged-";
  std::string aside = base + kind + UtcTime::CompactStamp();
  for (int n = 2; fs::exists(aside); ++n)
    aside = base + kind + UtcTime::CompactStamp() + "-" + std::to_string(n);
  // Named so that SQLite finds the companions of the copy, for anyone opening it by hand.
  for (const char* companion : COMPANIONS) {
    const std::string from = base + companion;
    const std::string to = aside + companion;
    std::error_code error;
    if (std::string_view(companion) == "-shm") {
      if (shm) {
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out << *shm;
        if (!out.flush()) error = std::make_error_code(std::errc::io_error);
      }
    } else if (fs::exists(from, error)) {
      fs::copy_file(from, to, error);
    }
    if (error) {
      throw SaveError("The save database " + base + " is unusable (" + problem +
                          ") and could not be copied aside: " + error.message(),
                      SQLITE_CANTOPEN, error.value());
    }
  }
  damagedCopy_ = aside;
  engine::Log::Error("Save database " + base +
                     (foreign ? " is not the game's (" : " is damaged (") + problem +
                     "); kept it as " + aside);
}

SqliteSaveStore::Salvage SqliteSaveStore::ReadWhatIsReadable() {
  Database database(path_.string(), SQLITE_OPEN_READONLY);
  // Lets SQLite read a file shorter than its header says, as a truncated one is.
  Execute(database.Get(), "PRAGMA writable_schema=ON", "reading past damage");
  Salvage salvage;
  salvage.saves = ReadableRows(database.Get(), "saves", "file, key, value", "file, key", 3, 2,
                               salvage.complete);
  salvage.quarantine =
      ReadableRows(database.Get(), "quarantine", "id, file, key, raw, quarantinedAt, reason", "id",
                   6, 1, salvage.complete);
  return salvage;
}

void SqliteSaveStore::StartOver(const Salvage& salvage) {
  const std::string base = path_.string();
  const std::string fresh = base + ".salvaging";
  for (const char* companion : COMPANIONS) fs::remove(fresh + companion);
  {
    Database database(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = database.Get();
    Execute(db, "PRAGMA synchronous=FULL", "setting durable commits");
    Execute(db, SCHEMA, "creating the tables");
    const std::string mark = "PRAGMA application_id=" + std::to_string(APPLICATION_ID);
    Execute(db, mark.c_str(), "marking the database as the game's");
    Statement insertSave(db, "INSERT OR REPLACE INTO saves(file, key, value) VALUES(?1, ?2, ?3)");
    Statement insertQuarantined(db,
                                "INSERT OR REPLACE INTO quarantine(id, file, key, raw, "
                                "quarantinedAt, reason) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    Execute(db, "BEGIN", "carrying the saves over");
    for (const Row& row : salvage.saves) {
      Statement::Use use(insertSave);
      for (int column = 0; column < 3; ++column) use.Bind(column + 1, row[column]);
      use.Step();
    }
    for (const Row& row : salvage.quarantine) {
      Statement::Use use(insertQuarantined);
      for (int column = 0; column < 6; ++column) {
        // NOT NULL columns of a damaged row would refuse it; an empty text keeps the rest.
        if (row[column] || column == 3) {
          use.Bind(column + 1, row[column]);
        } else {
          use.Bind(column + 1, std::string_view());
        }
      }
      use.Step();
    }
    Execute(db, "COMMIT", "carrying the saves over");
  }
  // The old log must go before the new file takes the name, or SQLite would replay it into it.
  for (const char* companion : {"-wal", "-shm", "-journal"}) fs::remove(base + companion);
  fs::rename(fresh, base);
}

void SqliteSaveStore::Committed() {
  const int64_t changes = sqlite3_total_changes64(connection_->db);
  if (changes == changesSeen_) return;  // nothing written, nothing to sync or fold in
  changesSeen_ = changes;
  ++writingCommits_;
  if (++commitsSinceCheckpoint_ >= SAVES_PER_CHECKPOINT) {
    try {
      Checkpoint();
    } catch (const SaveError& failure) {
      // The save itself is durable in the log; folding it in can wait for the next chance.
      engine::Log::Warning(failure.what());
    }
  }
  if (onWritingCommit) onWritingCommit();
}

void SqliteSaveStore::RollBackGroup() {
  if (groupRolledBack_) return;
  connection_->RollBack();
  groupRolledBack_ = true;
}

namespace {

// Runs a store operation, turning SQLite failures into the store's own error.
template <class Body>
auto Guard(std::string_view doing, Body body) {
  try {
    return body();
  } catch (const SqliteFailure& failure) {
    throw SaveError(std::string(doing) + " failed: " + failure.message, failure.code,
                    failure.systemErrno);
  }
}

}  // namespace

template <class Body>
void SqliteSaveStore::Write(std::string_view doing, Body body) {
  if (groupDepth_ == 0) {
    Guard(doing, [&] { connection_->Transaction(body); });
    Committed();
    return;
  }
  if (groupRolledBack_) throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
  try {
    Guard(doing, body);
  } catch (...) {
    RollBackGroup();
    throw;
  }
}

void SqliteSaveStore::BeginGroup() {
  if (groupDepth_ > 0) {
    ++groupDepth_;
    return;
  }
  Guard("Starting a group of saves", [&] { Statement::Use(connection_->begin).Step(); });
  groupDepth_ = 1;
}

void SqliteSaveStore::EndGroup() {
  if (groupDepth_ == 0) throw std::logic_error("EndGroup without an open group of saves");
  if (--groupDepth_ > 0) return;
  if (std::exchange(groupRolledBack_, false)) {
    throw SaveError(StoredValue::GROUP_ROLLED_BACK, 0, 0, false);
  }
  try {
    Guard("Committing a group of saves", [&] { Statement::Use(connection_->commit).Step(); });
  } catch (const SaveError&) {
    connection_->RollBack();
    throw;
  }
  Committed();
}

void SqliteSaveStore::AbandonGroup() {
  if (groupDepth_ == 0) return;
  RollBackGroup();
  if (--groupDepth_ == 0) groupRolledBack_ = false;
}

void SqliteSaveStore::Checkpoint() {
  if (groupDepth_ > 0) {
    commitsSinceCheckpoint_ = SAVES_PER_CHECKPOINT - 1;  // at the group's commit
    return;
  }
  commitsSinceCheckpoint_ = 0;
  sqlite3* db = connection_->db;
  int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    throw SaveError(
        std::string("Folding the save log into the database failed: ") + sqlite3_errmsg(db), rc,
        SystemErrno(db, rc));
  }
}

bool SqliteSaveStore::FileExists(std::string_view file) {
  CheckFileName(file);
  return Guard("Checking a save file",
               [&] { return Statement::Use(connection_->fileExists).Bind(1, file).Step(); });
}

bool SqliteSaveStore::KeyExists(std::string_view key, std::string_view file) {
  CheckFileName(file);
  return Guard("Checking a save key", [&] {
    return Statement::Use(connection_->keyExists).Bind(1, file).Bind(2, key).Step();
  });
}

nlohmann::json SqliteSaveStore::Load(std::string_view key, std::string_view file) {
  CheckFileName(file);
  std::optional<std::string> raw = Guard("Loading a saved value", [&] {
    Statement::Use use(connection_->load);
    use.Bind(1, file).Bind(2, key);
    return use.Step() ? use.Text(0) : std::nullopt;
  });
  if (!raw) return nullptr;
  std::string problem;
  std::optional<nlohmann::json> parsed = StoredValue::Parse(*raw, &problem);
  if (!parsed) {
    ReportUnreadable(key, file, problem);
    try {
      Quarantine(key, file, problem);
    } catch (const SaveError& failure) {
      engine::Log::Warning(failure.what());  // the bytes stay where they are
    }
    return nullptr;
  }
  return *parsed;
}

void SqliteSaveStore::Save(std::string_view key, const nlohmann::json& value,
                           std::string_view file) {
  CheckFileName(file);
  Connection& c = *connection_;
  Write("Saving", [&] {
    std::optional<std::string> stored;
    {
      Statement::Use use(c.load);
      use.Bind(1, file).Bind(2, key);
      if (use.Step()) stored = use.Text(0);
    }
    PreparedSave prepared = StoredValue::Prepare(stored, value);
    if (prepared.quarantineReason) {
      Statement::Use(c.QuarantineStored())
          .Bind(1, file)
          .Bind(2, key)
          .Bind(3, UtcTime::Iso())
          .Bind(4, *prepared.quarantineReason)
          .Step();
    }
    Statement::Use(c.upsert).Bind(1, file).Bind(2, key).Bind(3, prepared.text).Step();
  });
}

void SqliteSaveStore::Quarantine(std::string_view key, std::string_view file,
                                 std::string_view reason) {
  CheckFileName(file);
  Connection& c = *connection_;
  const std::string now = UtcTime::Iso();
  Write("Quarantining a saved value", [&] {
    Statement::Use(c.QuarantineStored())
        .Bind(1, file)
        .Bind(2, key)
        .Bind(3, now)
        .Bind(4, reason)
        .Step();
  });
}

std::vector<QuarantinedValue> SqliteSaveStore::QuarantinedValues() {
  return Guard("Reading quarantined values", [&] {
    std::vector<QuarantinedValue> values;
    Statement::Use use(connection_->Quarantined());
    while (use.Step()) {
      values.push_back({use.Text(0).value_or(""), use.Text(1).value_or(""), use.Text(2),
                        use.Text(3).value_or(""), use.Text(4).value_or("")});
    }
    return values;
  });
}

void SqliteSaveStore::SaveRawForTesting(std::string_view key, std::optional<std::string> raw,
                                        std::string_view file) {
  CheckFileName(file);
  Connection& c = *connection_;
  Write("Saving raw bytes",
        [&] { Statement::Use(c.upsert).Bind(1, file).Bind(2, key).Bind(3, raw).Step(); });
}

}  // namespace platform
