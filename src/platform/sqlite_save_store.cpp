#include "platform/sqlite_save_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "platform/stored_value.h"
#include "platform/utc_time.h"

namespace platform {
namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS saves("
    "  file TEXT NOT NULL, key TEXT NOT NULL, value TEXT, PRIMARY KEY(file, key)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS quarantine("
    "  id INTEGER PRIMARY KEY, file TEXT NOT NULL, key TEXT NOT NULL, raw BLOB,"
    "  quarantinedAt TEXT NOT NULL, reason TEXT NOT NULL);";

// A failure inside this file, with SQLite's result code so open can tell damage from the rest.
struct SqliteFailure {
  int code;
  std::string message;
};

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view doing) {
  throw SqliteFailure{code,
                      std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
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

}  // namespace

struct SqliteSaveStore::Connection {
  sqlite3* db = nullptr;
  Statement fileExists, keyExists, load, upsert, quarantineRaw, quarantineStored, quarantined;
  Statement begin, commit, rollback;

  // Throws SqliteFailure; a damaged database is told apart by its code or a failed check.
  explicit Connection(const std::string& path) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      sqlite3_close_v2(db);
      db = nullptr;
      throw SqliteFailure{rc, "opening the database: " + message};
    }
    try {
      // Until the database is known good, closing must not checkpoint: that would delete a -wal
      // file that belongs to the damaged copy.
      SetCheckpointOnClose(false);
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, 2000);
      Execute(db, "PRAGMA locking_mode=EXCLUSIVE", "taking the database for this process");
      if (PragmaText(db, "PRAGMA journal_mode=WAL") != "wal") {
        throw SqliteFailure{SQLITE_CANTOPEN, "the database refused write-ahead logging"};
      }
      Execute(db, "PRAGMA synchronous=FULL", "setting durable commits");
      std::string check = PragmaText(db, "PRAGMA quick_check");
      if (check != "ok") throw SqliteFailure{SQLITE_CORRUPT, "integrity check: " + check};
      Execute(db, SCHEMA, "creating the tables");
      fileExists = Statement(db, "SELECT 1 FROM saves WHERE file = ?1 LIMIT 1");
      keyExists = Statement(db, "SELECT 1 FROM saves WHERE file = ?1 AND key = ?2");
      load = Statement(db, "SELECT value FROM saves WHERE file = ?1 AND key = ?2");
      upsert = Statement(db,
                         "INSERT INTO saves(file, key, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(file, key) DO UPDATE SET value = excluded.value");
      quarantineRaw = Statement(db,
                                "INSERT INTO quarantine(file, key, raw, quarantinedAt, reason) "
                                "VALUES(?1, ?2, ?3, ?4, ?5)");
      quarantineStored = Statement(
          db,
          "INSERT INTO quarantine(file, key, raw, quarantinedAt, reason) "
          "SELECT s.file, s.key, s.value, ?3, ?4 FROM saves s WHERE s.file = ?1 AND s.key = ?2 "
          "AND NOT EXISTS (SELECT 1 FROM quarantine q "
          "WHERE q.file = s.file AND q.key = s.key AND q.raw IS s.value)");
      quarantined =
          Statement(db, "SELECT file, key, raw, quarantinedAt, reason FROM quarantine ORDER BY id");
      begin = Statement(db, "BEGIN IMMEDIATE");
      commit = Statement(db, "COMMIT");
      rollback = Statement(db, "ROLLBACK");
      SetCheckpointOnClose(true);
    } catch (const SqliteFailure& failure) {
      // A database of the right kind but not our tables is as unreadable as a damaged one.
      const bool foreignSchema = (failure.code & 0xff) == SQLITE_ERROR;
      Close();
      throw SqliteFailure{foreignSchema ? SQLITE_NOTADB : failure.code, failure.message};
    }
  }
  ~Connection() { Close(); }

  void SetCheckpointOnClose(bool checkpoint) {
    int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
    if (rc != SQLITE_OK) Fail(db, rc, "configuring the connection");
  }

  void Close() {
    for (Statement* statement : {&fileExists, &keyExists, &load, &upsert, &quarantineRaw,
                                 &quarantineStored, &quarantined, &begin, &commit, &rollback}) {
      *statement = Statement();
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }

  // Runs body inside one transaction; on failure rolls back and rethrows.
  template <class Body>
  void Transaction(Body body) {
    Statement::Use(begin).Step();
    try {
      body();
      Statement::Use(commit).Step();
    } catch (...) {
      if (!sqlite3_get_autocommit(db)) {
        try {
          Statement::Use(rollback).Step();
        } catch (const SqliteFailure&) {
          // The failure that got us here is the one worth reporting.
        }
      }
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
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw SaveError("Cannot create the save folder " + folder.string() + ": " + error.message());
  }
  try {
    connection_ = std::make_unique<Connection>(path_.string());
    return;
  } catch (const SqliteFailure& failure) {
    if (!IsDamage(failure.code)) {
      throw SaveError("Cannot open the save database " + path_.string() + ": " + failure.message);
    }
    MoveAside(failure.message);
  }
  try {
    connection_ = std::make_unique<Connection>(path_.string());
  } catch (const SqliteFailure& failure) {
    throw SaveError("Cannot start a new save database " + path_.string() + ": " + failure.message);
  }
}

SqliteSaveStore::~SqliteSaveStore() = default;

void SqliteSaveStore::MoveAside(const std::string& problem) {
  namespace fs = std::filesystem;
  const std::string base = path_.string();
  std::string suffix = ".damaged-" + UtcTime::CompactStamp();
  for (int n = 2; fs::exists(base + suffix); ++n) {
    suffix = ".damaged-" + UtcTime::CompactStamp() + "-" + std::to_string(n);
  }
  for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
    const fs::path from = base + companion;
    std::error_code error;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, base + companion + suffix, error);
    if (error) {
      throw SaveError("The save database " + base + " is damaged (" + problem +
                      ") and could not be moved aside: " + error.message());
    }
  }
  damagedCopy_ = base + suffix;
  engine::Log::Error("Save database " + base + " is damaged (" + problem + "); kept it as " +
                     damagedCopy_->string() + " and started a new one");
  recoveryMessage_ = "Your saved progress could not be read. It was kept aside as " +
                     damagedCopy_->filename().string() + " and the game starts with new progress.";
}

namespace {

// Runs a store operation, turning SQLite failures into the store's own error.
template <class Body>
auto Guard(std::string_view doing, Body body) {
  try {
    return body();
  } catch (const SqliteFailure& failure) {
    throw SaveError(std::string(doing) + " failed: " + failure.message);
  }
}

}  // namespace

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
  std::optional<nlohmann::json> parsed = StoredValue::Parse(*raw);
  if (!parsed) {
    engine::Log::Error(StoredValue::NotJsonMessage(key, file));
    return nullptr;
  }
  return *parsed;
}

void SqliteSaveStore::Save(std::string_view key, const nlohmann::json& value,
                           std::string_view file) {
  CheckFileName(file);
  Connection& c = *connection_;
  Guard("Saving", [&] {
    c.Transaction([&] {
      std::optional<std::string> stored;
      {
        Statement::Use use(c.load);
        use.Bind(1, file).Bind(2, key);
        if (use.Step()) stored = use.Text(0);
      }
      PreparedSave prepared = StoredValue::Prepare(stored, value);
      if (prepared.quarantineReason) {
        Statement::Use(c.quarantineRaw)
            .Bind(1, file)
            .Bind(2, key)
            .Bind(3, stored)
            .Bind(4, UtcTime::Iso())
            .Bind(5, *prepared.quarantineReason)
            .Step();
      }
      Statement::Use(c.upsert).Bind(1, file).Bind(2, key).Bind(3, prepared.text).Step();
    });
  });
}

void SqliteSaveStore::Quarantine(std::string_view key, std::string_view file,
                                 std::string_view reason) {
  CheckFileName(file);
  Connection& c = *connection_;
  const std::string now = UtcTime::Iso();
  Guard("Quarantining a saved value", [&] {
    c.Transaction([&] {
      Statement::Use(c.quarantineStored)
          .Bind(1, file)
          .Bind(2, key)
          .Bind(3, now)
          .Bind(4, reason)
          .Step();
    });
  });
}

std::vector<QuarantinedValue> SqliteSaveStore::QuarantinedValues() {
  return Guard("Reading quarantined values", [&] {
    std::vector<QuarantinedValue> values;
    Statement::Use use(connection_->quarantined);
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
  Guard("Saving raw bytes", [&] {
    c.Transaction([&] { Statement::Use(c.upsert).Bind(1, file).Bind(2, key).Bind(3, raw).Step(); });
  });
}

}  // namespace platform
