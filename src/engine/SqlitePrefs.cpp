#include "engine/SqlitePrefs.h"

#include <SDL.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/Trace.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

// A second copy of the game (or a tool) writing the same file holds the lock
// for a few milliseconds per set; waiting beats failing a player's write.
constexpr int kBusyTimeoutMs = 5000;

// Journal companions that belong to a store file and must travel with it.
// A stale write-ahead log left beside a fresh store would be replayed into
// it, so a broken store never leaves one behind.
constexpr const char* kCompanions[] = {"-wal", "-journal"};

std::string createSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS int_prefs ("
         "  name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
         "CREATE TABLE IF NOT EXISTS text_prefs ("
         "  name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT, WITHOUT ROWID;"
         "PRAGMA application_id = " + std::to_string(SqlitePrefs::kApplicationId) + ";"
         "PRAGMA user_version = " + std::to_string(SqlitePrefs::kSchemaVersion) + ";"
         "COMMIT;";
}

// SQLite's verdict that the bytes themselves are not a sound database, as
// opposed to a folder we may not write or a lock we could not get.
bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that yields one row and returns its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

int queryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
  std::string text;
  int rc = queryText(db, sql, text);
  if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
  return rc;
}

bool taken(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Moves the store and its journals to a free "broken" name; the shared-memory
// index is only a cache of the log and is dropped.
bool moveAside(const std::string& path, std::string& dest, std::string& err) {
  dest = brokenFileName(path, std::time(nullptr));
  std::error_code ec;
  fs::rename(path, dest, ec);
  if (ec) {
    err = ec.message();
    return false;
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (!taken(from)) continue;
    fs::rename(from, dest + suffix, ec);
    if (!ec) continue;
    std::error_code removeEc;
    if (!fs::remove(from, removeEc)) {
      err = "could not move " + from + ": " + ec.message();
      return false;
    }
  }
  fs::remove(path + "-shm", ec);
  return true;
}

// The check's findings run over several lines; the log wants one.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  if (text.size() > 200) text = text.substr(0, 200) + "...";
  return text;
}

std::unique_ptr<Prefs> memoryStore(const std::string& text, std::string* note) {
  Log::error(text);
  if (note) *note = text;
  return std::make_unique<MemoryPrefs>();
}

int clampToInt(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return int(v);
}

}  // namespace

struct SqlitePrefs::Attempt {
  enum Outcome { Ok, Broken, Failed } outcome = Failed;
  std::string why;
};

SqlitePrefs::SqlitePrefs(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() {
  for (sqlite3_stmt* s : {getInt_, getText_, putInt_, putText_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

bool SqlitePrefs::prepareAll(std::string* why) {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } all[] = {
      {&getInt_, "SELECT value FROM int_prefs WHERE name = ?1"},
      {&getText_, "SELECT value FROM text_prefs WHERE name = ?1"},
      {&putInt_, "INSERT INTO int_prefs (name, value) VALUES (?1, ?2) "
                 "ON CONFLICT (name) DO UPDATE SET value = excluded.value"},
      {&putText_, "INSERT INTO text_prefs (name, value) VALUES (?1, ?2) "
                  "ON CONFLICT (name) DO UPDATE SET value = excluded.value"},
  };
  for (auto& p : all) {
    if (sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr) != SQLITE_OK) {
      *why = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

SqlitePrefs::Attempt SqlitePrefs::tryOpen(const std::string& path, Journal journal,
                                          std::unique_ptr<SqlitePrefs>& out) {
  Attempt a;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    a.why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return a;
  }
  // From here on the connection is owned by the store object, which closes it.
  out.reset(new SqlitePrefs(db, path));
  auto fail = [&](int code) {
    a.outcome = isDamage(code) ? Attempt::Broken : Attempt::Failed;
    a.why = sqlite3_errmsg(db);
    out.reset();
    return a;
  };
  auto broken = [&](std::string why) {
    a.outcome = Attempt::Broken;
    a.why = std::move(why);
    out.reset();
    return a;
  };
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing a file we are about to move aside must not write into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  sqlite3_int64 appId = 0, version = 0, objects = 0;
  if ((rc = queryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK) return fail(rc);
  if ((rc = queryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
  if ((rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return fail(rc);
  bool fresh = appId == 0 && version == 0 && objects == 0;
  if (!fresh) {
    if (appId != kApplicationId) return broken("not a preferences file of this game");
    if (version != kSchemaVersion)
      return broken("schema version " + std::to_string(version) + ", this game reads " +
                    std::to_string(kSchemaVersion));
    std::string verdict;
    if ((rc = queryText(db, "PRAGMA quick_check", verdict)) != SQLITE_OK) return fail(rc);
    if (verdict != "ok") return broken("integrity check: " + oneLine(verdict));
  }

  // The write-ahead log makes a set one append and one sync of the log,
  // where a rollback journal needs the journal written and synced, the file
  // written and synced, and the journal deleted. Either keeps every
  // committed set through a kill; synchronous=FULL syncs the log at every
  // commit, so a power cut keeps them too.
  std::string mode;
  const char* setMode = journal == Journal::WriteAheadLog ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE";
  if ((rc = queryText(db, setMode, mode)) != SQLITE_OK) return fail(rc);
  // A file system without shared memory refuses the log and the file keeps
  // its rollback journal, which is just as safe, only slower.
  if (mode != "wal" && mode != "delete" && mode != "truncate" && mode != "persist") {
    a.why = "journal mode " + mode + " would not keep writes";
    out.reset();
    return a;
  }
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  if (fresh) {
    rc = sqlite3_exec(db, createSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      a.why = sqlite3_errmsg(db);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      out.reset();
      return a;
    }
  }
  std::string why;
  if (!out->prepareAll(&why)) {
    if (fresh) {
      a.why = why;
      out.reset();
      return a;
    }
    return broken(why);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.outcome = Attempt::Ok;
  return a;
}

std::unique_ptr<Prefs> SqlitePrefs::open(const std::string& path, std::string* note, Journal journal) {
  if (note) note->clear();
  if (path.empty()) return memoryStore("no place to keep the preferences file; progress will not be kept", note);
  std::unique_ptr<SqlitePrefs> store;
  Attempt a = tryOpen(path, journal, store);
  if (a.outcome == Attempt::Ok) return store;
  if (a.outcome == Attempt::Failed)
    return memoryStore("could not open preferences file " + path + " (" + a.why +
                           "); progress will not be kept",
                       note);

  std::string dest, err;
  if (!moveAside(path, dest, err))
    return memoryStore("preferences file " + path + " is unreadable (" + a.why +
                           ") and could not be moved aside (" + err + "); progress will not be kept",
                       note);
  std::string text = "preferences file " + path + " was unreadable (" + a.why + "); moved it to " + dest +
                     " and started a fresh one";
  Attempt b = tryOpen(path, journal, store);
  if (b.outcome != Attempt::Ok)
    return memoryStore(text + ", which could not be created either (" + b.why + "); progress will not be kept",
                       note);
  Log::error(text);
  if (note) *note = text;
  return store;
}

bool SqlitePrefs::readInt(const std::string& key, int& out) const {
  if (auto it = unsavedInts_.find(key); it != unsavedInts_.end()) {
    out = it->second;
    return true;
  }
  sqlite3_bind_text(getInt_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(getInt_);
  bool found = rc == SQLITE_ROW;
  if (found) out = clampToInt(sqlite3_column_int64(getInt_, 0));
  else if (rc != SQLITE_DONE)
    Log::error("could not read preference \"" + key + "\" (" + sqlite3_errmsg(db_) + ")");
  // Resetting at once ends the read, so the log can be checkpointed.
  sqlite3_reset(getInt_);
  sqlite3_clear_bindings(getInt_);
  return found;
}

bool SqlitePrefs::readString(const std::string& key, std::string& out) const {
  if (auto it = unsavedTexts_.find(key); it != unsavedTexts_.end()) {
    out = it->second;
    return true;
  }
  sqlite3_bind_text(getText_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(getText_);
  bool found = rc == SQLITE_ROW;
  if (found) {
    const char* t = static_cast<const char*>(sqlite3_column_blob(getText_, 0));
    out.assign(t ? t : "", size_t(sqlite3_column_bytes(getText_, 0)));
  } else if (rc != SQLITE_DONE) {
    Log::error("could not read preference \"" + key + "\" (" + sqlite3_errmsg(db_) + ")");
  }
  sqlite3_reset(getText_);
  sqlite3_clear_bindings(getText_);
  return found;
}

void SqlitePrefs::reportWriteFailure(const std::string& key) {
  Log::error("could not save preference \"" + key + "\" to " + path_ + " (" + sqlite3_errmsg(db_) +
             "); it will be lost when the game closes");
}

void SqlitePrefs::writeInt(const std::string& key, int value) {
  sqlite3_bind_text(putInt_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int64(putInt_, 2, value);
  int rc = sqlite3_step(putInt_);
  if (rc == SQLITE_DONE) {
    unsavedInts_.erase(key);
    if (onCommit_) onCommit_();
  } else {
    unsavedInts_[key] = value;
    reportWriteFailure(key);
  }
  sqlite3_reset(putInt_);
  sqlite3_clear_bindings(putInt_);
}

void SqlitePrefs::writeString(const std::string& key, const std::string& value) {
  sqlite3_bind_text(putText_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(putText_, 2, value.data(), int(value.size()), SQLITE_STATIC);
  int rc = sqlite3_step(putText_);
  if (rc == SQLITE_DONE) {
    unsavedTexts_.erase(key);
    if (onCommit_) onCommit_();
  } else {
    unsavedTexts_[key] = value;
    reportWriteFailure(key);
  }
  sqlite3_reset(putText_);
  sqlite3_clear_bindings(putText_);
}

std::string brokenFileName(const std::string& path, std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = path + ".broken-" + stamp;
  auto inUse = [](const std::string& name) {
    if (taken(name)) return true;
    for (const char* suffix : kCompanions)
      if (taken(name + suffix)) return true;
    return false;
  };
  std::string name = base;
  for (int n = 2; inUse(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

std::string defaultPrefsPath(const std::string& pack) {
  char* folder = SDL_GetPrefPath("Pinfold", "Pinfold");
  if (!folder) {
    Log::error(std::string("no per-user data folder for the preferences (") + SDL_GetError() + ")");
    return {};
  }
  std::string path = folder;
  SDL_free(folder);
  std::string name = pack;
  for (char& c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return path + "prefs-" + name + ".sqlite";
}

}  // namespace pf
