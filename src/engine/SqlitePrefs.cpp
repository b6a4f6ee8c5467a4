#include "engine/SqlitePrefs.h"

#include <SDL.h>
#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Escape.h"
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

int clampToInt(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return int(v);
}

}  // namespace

struct SqlitePrefs::Attempt {
  enum Outcome { Ok, Broken, NoAccess, Failed } outcome = Failed;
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

namespace {

// The table layout of schema version 1, checked column by column before a
// file is taken as ours: a file with our marks but other tables is damage.
std::string schemaProblem(sqlite3* db) {
  struct Want {
    const char* table;
    const char* valueType;
  } tables[] = {{"int_prefs", "INTEGER"}, {"text_prefs", "TEXT"}};
  for (const Want& w : tables) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, ncol, wr, strict FROM pragma_table_list "
                                "WHERE schema = 'main' AND name = ?1",
                                -1, &s, nullptr);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    sqlite3_bind_text(s, 1, w.table, -1, SQLITE_STATIC);
    rc = sqlite3_step(s);
    std::string why;
    if (rc != SQLITE_ROW) {
      why = rc == SQLITE_DONE ? std::string("no table ") + w.table : sqlite3_errmsg(db);
    } else {
      const unsigned char* type = sqlite3_column_text(s, 0);
      if (!type || std::string(reinterpret_cast<const char*>(type)) != "table" || sqlite3_column_int(s, 1) != 2 ||
          sqlite3_column_int(s, 2) != 1 || sqlite3_column_int(s, 3) != 1)
        why = std::string("table ") + w.table + " is not the game's";
    }
    sqlite3_finalize(s);
    if (!why.empty()) return why;

    rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_xinfo(?1) ORDER BY cid", -1, &s,
                            nullptr);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    sqlite3_bind_text(s, 1, w.table, -1, SQLITE_STATIC);
    const char* names[] = {"name", "value"};
    const char* types[] = {"TEXT", w.valueType};
    int i = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW && why.empty()) {
      auto col = [&](int c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
      };
      if (i >= 2 || col(0) != names[i] || col(1) != types[i] || sqlite3_column_int(s, 2) != 1 ||
          sqlite3_column_int(s, 3) != (i == 0 ? 1 : 0))
        why = std::string("table ") + w.table + " has other columns than the game's";
      ++i;
    }
    if (why.empty() && rc != SQLITE_DONE && rc != SQLITE_ROW) why = sqlite3_errmsg(db);
    if (why.empty() && i != 2) why = std::string("table ") + w.table + " has other columns than the game's";
    sqlite3_finalize(s);
    if (!why.empty()) return why;
  }
  return "";
}

// Errors that mean the place cannot be written (or read), as opposed to a
// file whose bytes are wrong.
bool isAccess(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
         primary == SQLITE_AUTH || primary == SQLITE_IOERR;
}

// "file:" URI of a path, for the read-only modes only URIs can ask for.
std::string fileUri(const std::string& path, const char* query) {
  std::string abs = fs::absolute(path).string();
  std::string out = "file:";
  for (unsigned char c : abs) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out + "?" + query;
}

// What the first bytes of a file say about it, read before SQLite touches it.
struct Header {
  bool exists = false;
  bool regular = false;
  bool readable = false;
  bool empty = false;
  bool sqlite = false;      // "SQLite format 3"
  bool ourId = false;       // our application id where SQLite keeps it
};

Header readHeader(const std::string& path) {
  Header h;
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return h;
  h.exists = true;
  h.regular = fs::is_regular_file(st);
  if (!h.regular) return h;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return h;
  h.readable = true;
  unsigned char b[100] = {};
  size_t n = std::fread(b, 1, sizeof b, f);
  std::fclose(f);
  h.empty = n == 0;
  static const char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  h.sqlite = n >= 16 && std::memcmp(b, kMagic, 16) == 0;
  if (n >= 72) {
    uint32_t id = uint32_t(b[68]) << 24 | uint32_t(b[69]) << 16 | uint32_t(b[70]) << 8 | uint32_t(b[71]);
    h.ourId = id == uint32_t(SqlitePrefs::kApplicationId);
  }
  return h;
}

std::unique_ptr<Prefs> memoryStore(const std::string& text, std::string* note, const char* forPlayer) {
  Log::notice(text);
  if (note) *note = text;
  auto p = std::make_unique<MemoryPrefs>();
  p->setPlayerNotice(forPlayer);
  return p;
}

constexpr const char* kNotKept = "Progress cannot be saved on this device";

}  // namespace

SqlitePrefs::Attempt SqlitePrefs::tryOpen(const std::string& path, Mode mode, Journal journal,
                                          std::unique_ptr<SqlitePrefs>& out) {
  Attempt a;
  sqlite3* db = nullptr;
  const bool readOnly = mode != Mode::Write;
  // Reading a store of the write-ahead log needs its shared-memory index,
  // which a folder we cannot write cannot hold; "immutable" reads the file
  // as it lies, which is right when no log lies beside it.
  std::string uri = mode == Mode::Write ? path : fileUri(path, mode == Mode::Read ? "mode=ro" : "immutable=1");
  int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    if (isAccess(rc)) a.outcome = Attempt::NoAccess;
    a.why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return a;
  }
  // From here on the connection is owned by the store object, which closes it.
  out.reset(new SqlitePrefs(db, path));
  out->readOnly_ = readOnly;
  auto fail = [&](int code) {
    a.outcome = isDamage(code) ? Attempt::Broken : isAccess(code) ? Attempt::NoAccess : Attempt::Failed;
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

  // Everything up to the journal mode only reads: a file is judged ours or
  // not before a byte of it changes, so one moved aside is as it was found.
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
    if (std::string why = schemaProblem(db); !why.empty()) return broken(why);
    std::string verdict;
    if ((rc = queryText(db, "PRAGMA quick_check", verdict)) != SQLITE_OK) return fail(rc);
    if (verdict != "ok") return broken("integrity check: " + escaped(verdict));
  }
  if (readOnly) {
    if (fresh) {
      a.why = "the file holds no preferences yet";
      out.reset();
      return a;
    }
  } else if (sqlite3_db_readonly(db, "main") == 1) {
    // The file itself is write-protected: SQLite opened it for reading only.
    a.outcome = Attempt::NoAccess;
    a.why = "the file is read-only";
    out.reset();
    return a;
  } else {
    // The write-ahead log makes a set one append and one sync of the log,
    // where a rollback journal needs the journal written and synced, the file
    // written and synced, and the journal deleted. Either keeps every
    // committed set through a kill; synchronous=FULL syncs the log at every
    // commit, so a power cut keeps them too.
    std::string got;
    const char* setMode = journal == Journal::WriteAheadLog ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE";
    if ((rc = queryText(db, setMode, got)) != SQLITE_OK) return fail(rc);
    // A file system without shared memory refuses the log and the file keeps
    // its rollback journal, which is just as safe, only slower.
    if (got != "wal" && got != "delete" && got != "truncate" && got != "persist") {
      a.why = "journal mode " + got + " would not keep writes";
      out.reset();
      return a;
    }
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return fail(rc);
    if (fresh) {
      rc = sqlite3_exec(db, createSql().c_str(), nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        a.outcome = isAccess(rc) ? Attempt::NoAccess : Attempt::Failed;
        a.why = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        out.reset();
        return a;
      }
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
  if (!readOnly) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.outcome = Attempt::Ok;
  return a;
}

std::unique_ptr<Prefs> SqlitePrefs::open(const std::string& path, std::string* note, Place place, Journal journal) {
  if (note) note->clear();
  if (path.empty()) return memoryStore("no place to keep the preferences file; progress will not be kept", note, kNotKept);
  const std::string shown = inQuotes(path, 400);
  const Header h = readHeader(path);
  if (place == Place::Named && h.exists && !(h.regular && h.empty)) {
    // Someone's notes, a picture, a folder: the path was typed by a person,
    // and what it names is theirs.
    const char* refusal = nullptr;
    if (!h.regular) refusal = "is not a file";
    else if (!h.readable) refusal = "cannot be read";
    else if (!h.sqlite && !h.ourId) refusal = "is not a preferences file of this game";
    if (refusal) {
      if (note) *note = "--prefs: " + shown + " " + refusal + "; it was left as it is";
      return nullptr;
    }
  }

  std::unique_ptr<SqlitePrefs> store;
  Attempt a;
  if (h.exists && !h.regular) {
    // Only the game's own folder gets here: a folder or other thing in the
    // store's place is moved aside like a damaged store.
    a.outcome = Attempt::Broken;
    a.why = "not a file";
  } else {
    a = tryOpen(path, Mode::Write, journal, store);
    if (a.outcome == Attempt::Ok) return store;
  }

  if (a.outcome == Attempt::NoAccess && h.exists && h.regular && !h.empty) {
    // A store we may read but not write: play with what it holds.
    Attempt r = tryOpen(path, Mode::Read, journal, store);
    if (r.outcome != Attempt::Ok && r.outcome != Attempt::Broken && !fs::exists(path + "-wal"))
      r = tryOpen(path, Mode::Frozen, journal, store);
    if (r.outcome == Attempt::Ok) {
      std::string text = "preferences file " + shown + " cannot be written (" + a.why +
                         "); playing with the progress it holds, but changes will not be kept";
      Log::notice(text);
      if (note) *note = text;
      store->setPlayerNotice(kNotKept);
      return store;
    }
    if (r.outcome == Attempt::Broken) a = r;
    // In its own folder a store the game cannot even read is moved aside,
    // so the player starts afresh rather than without a store.
    else if (place == Place::OwnFolder && !h.readable) a.outcome = Attempt::Broken;
  }
  if (a.outcome != Attempt::Broken)
    return memoryStore("could not open preferences file " + shown + " (" + a.why + "); progress will not be kept",
                       note, kNotKept);

  std::string dest, err;
  if (!moveAside(path, dest, err))
    return memoryStore("preferences file " + shown + " is unreadable (" + a.why +
                           ") and could not be moved aside (" + err + "); progress will not be kept",
                       note, kNotKept);
  std::string text = "preferences file " + shown + " was unreadable (" + a.why + "); moved it to " +
                     inQuotes(dest, 400) + " and started a fresh one";
  Attempt b = tryOpen(path, Mode::Write, journal, store);
  if (b.outcome != Attempt::Ok)
    return memoryStore(text + ", which could not be created either (" + b.why + "); progress will not be kept",
                       note, kNotKept);
  Log::notice(text);
  if (note) *note = text;
  store->setPlayerNotice("Saved progress was damaged; starting afresh");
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
    Log::error("could not read preference " + inQuotes(key) + " (" + sqlite3_errmsg(db_) + ")");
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
    Log::error("could not read preference " + inQuotes(key) + " (" + sqlite3_errmsg(db_) + ")");
  }
  sqlite3_reset(getText_);
  sqlite3_clear_bindings(getText_);
  return found;
}

void SqlitePrefs::reportWriteFailure(const std::string& key) {
  std::string text = "could not save preference " + inQuotes(key) + " to " + inQuotes(path_, 400) + " (" +
                     sqlite3_errmsg(db_) + "); it will be lost when the game closes";
  // The first failure is said where a person sees it; the rest go to the
  // trace, one per lost write.
  if (toldWriteFailure_) {
    Log::error(text);
    return;
  }
  toldWriteFailure_ = true;
  Log::notice(text);
  setPlayerNotice(kNotKept);
}

void SqlitePrefs::writeInt(const std::string& key, int value) {
  if (readOnly_) {
    unsavedInts_[key] = value;
    return;
  }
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
  if (readOnly_) {
    unsavedTexts_[key] = value;
    return;
  }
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

std::string dataFolder() {
  char* folder = SDL_GetPrefPath("Pinfold", "Pinfold");
  if (!folder) {
    Log::error(std::string("no per-user data folder for the preferences (") + SDL_GetError() + ")");
    return {};
  }
  std::string path = folder;
  SDL_free(folder);
  return path;
}

std::string prefsFileName(const std::string& pack) {
  std::string name = pack;
  for (char& c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return "prefs-" + name + ".sqlite";
}

std::string defaultPrefsPath(const std::string& pack) {
  std::string folder = dataFolder();
  return folder.empty() ? folder : folder + prefsFileName(pack);
}

}  // namespace pf
