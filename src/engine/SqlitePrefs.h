#pragma once
// Stored preferences kept in one SQLite file per content pack, so that a
// player's level, coins and switches survive a crash, a kill or a power cut
// at any moment: every set is committed and synced before it returns.
//
// File layout (schema version 1, in PRAGMA user_version; the file is marked
// as ours by PRAGMA application_id):
//   int_prefs(name TEXT PRIMARY KEY, value INTEGER)  STRICT, WITHOUT ROWID
//   text_prefs(name TEXT PRIMARY KEY, value TEXT)    STRICT, WITHOUT ROWID
// Integers and texts live in separate tables, so an integer "Music" and a
// text "Music" are two different preferences, as on a phone.
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

class SqlitePrefs : public Prefs {
 public:
  static constexpr int kSchemaVersion = 1;
  // "Pfld": tells our preference files apart from any other SQLite file.
  static constexpr int kApplicationId = 0x50666c64;

  // Whose choice the file is. The game's own store in its own folder must
  // always let the player in: whatever is found there that cannot be read
  // is moved aside and a fresh store made. A file the player named
  // (--prefs) is moved aside only when it looks like a damaged store of ours
  // (an SQLite header, or our application id); anything else is refused and
  // left exactly as it is.
  enum class Place { OwnFolder, Named };

  // How a set reaches the file. The write-ahead log is the faster where the
  // file system has shared memory; a page in a browser keeps its files in
  // storage that is written back whole, where a rollback journal leaves one
  // file instead of three.
  enum class Journal { WriteAheadLog, Rollback };
#ifdef __EMSCRIPTEN__
  static constexpr Journal kDefaultJournal = Journal::Rollback;
#else
  static constexpr Journal kDefaultJournal = Journal::WriteAheadLog;
#endif

  // Opens the store at `path`, creating it when missing (an empty file counts
  // as missing). A damaged store is moved aside to brokenFileName(path, now)
  // and a fresh one takes its place. A store that can be read but not
  // written (a folder or file without write permission) is opened read-only:
  // the game plays with what it holds and keeps changes in memory. When no
  // store can be opened at all, the result is an in-memory store. Each of
  // these is said once, on standard error and to the player (playerNotice).
  // Returns null only for a Named file that is not ours. If `note` is given
  // it receives the account of what went wrong, or stays empty when the
  // store opened cleanly.
  static std::unique_ptr<Prefs> open(const std::string& path, std::string* note = nullptr,
                                     Place place = Place::OwnFolder, Journal journal = kDefaultJournal);
  static std::unique_ptr<Prefs> open(const std::string& path, std::string* note, Journal journal) {
    return open(path, note, Place::OwnFolder, journal);
  }

  // True when the file could be read but not written: changes stay in memory.
  bool readOnly() const { return readOnly_; }

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  const std::string& path() const { return path_; }
  // Runs after every set that reached the file (not after one that failed).
  void setOnCommit(std::function<void()> fn) { onCommit_ = std::move(fn); }

 protected:
  bool readInt(const std::string& key, int& out) const override;
  bool readString(const std::string& key, std::string& out) const override;
  void writeInt(const std::string& key, int value) override;
  void writeString(const std::string& key, const std::string& value) override;

 private:
  struct Attempt;
  // Write: read-write, created when missing. Read: read-only. Frozen:
  // read-only, taking the file as it lies (no log or lock beside it).
  enum class Mode { Write, Read, Frozen };
  SqlitePrefs(sqlite3* db, std::string path);
  static Attempt tryOpen(const std::string& path, Mode mode, Journal journal, std::unique_ptr<SqlitePrefs>& out);
  bool prepareAll(std::string* why);
  void reportWriteFailure(const std::string& key);

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* getInt_ = nullptr;
  sqlite3_stmt* getText_ = nullptr;
  sqlite3_stmt* putInt_ = nullptr;
  sqlite3_stmt* putText_ = nullptr;
  // Values whose write failed (disk full, file gone): the rest of this run
  // still sees them, so the coin balance does not jump back while playing.
  std::map<std::string, int> unsavedInts_;
  std::map<std::string, std::string> unsavedTexts_;
  bool readOnly_ = false;
  bool toldWriteFailure_ = false;
  std::function<void()> onCommit_;
};

// Where a broken store at `path` is moved: "<path>.broken-YYYYMMDD-HHMMSS"
// in local time, with "-2", "-3", ... appended while that name (or its
// journal companions) is already taken.
std::string brokenFileName(const std::string& path, std::time_t when);

// The per-user store of one content pack: "<data folder>prefs-<pack>.sqlite",
// the data folder being the platform's per-user folder for the game (created
// if needed). Characters of `pack` other than letters, digits, '-' and '_'
// become '_'. Empty (and an error logged) when there is no such folder.
std::string defaultPrefsPath(const std::string& pack);
// The name alone, "prefs-<pack>.sqlite", for a folder of stores.
std::string prefsFileName(const std::string& pack);
// The data folder, ending in '/'. Empty (and an error logged) when there is none.
std::string dataFolder();

}  // namespace pf
