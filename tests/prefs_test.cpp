// The player's stored preferences on disk: values survive closing, kills
// and damaged files, and nothing the game writes is taken for SQL.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SqlitePrefs.h"
#include "engine/Trace.h"

namespace fs = std::filesystem;
using namespace pf;

namespace {

// Gives a test a directory of its own and deletes it with its contents at the end of the scope.
// The tests declare it before the stores they open in it, so the stores are destroyed, and their
// files closed, before the directory goes.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer. The pointer
    // it returns points into tmpl, so the name has to be copied into dir_ before tmpl goes out of
    // scope.
    std::string tmpl = (fs::temp_directory_path() / "pinfold-prefs-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    dir_ = made;
  }
  ~TempFolder() {
    std::error_code ec;
    // Gives the owner full rights on the top folder again, since entries can't be listed or
    // unlinked without them. The error_code overloads report failures without throwing; an
    // exception leaving a destructor would end the whole test program.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// Reads the bytes unchanged, NULs included. A file that can't be opened gives an empty string,
// just like an empty file, so a test that depends on the difference has to check existence or size
// itself.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces whatever the file held. The stream's destructor flushes and closes it on return, so the
// next open of the path sees all the bytes.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a file directly, the way another program would.
void rawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT_EQ leaves only this function, with the failure recorded, and the calling test carries
  // on. It also needs the function to return void.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // The message is copied before SQLite's buffer is freed, and the handle is closed before rc is
  // asserted, because a failing ASSERT_EQ returns at once and would skip any cleanup after it.
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Returns the first column of the first row, or -1 if the file can't be opened, the SQL doesn't
// compile or there is no row. An expected count of 0 therefore can't be met by a query that
// failed. Opening read-only also keeps a missing file from being created.
long long rawQuery(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  long long v = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
  }
  // Closed even after a failed open, since sqlite3_open_v2 usually hands back a handle in that
  // case too; closing a null handle does nothing.
  sqlite3_close(db);
  return v;
}

// Opens a store and expects no complaint at all: no logged error, an empty note, and a store
// backed by a file instead of the memory one. The checks are EXPECT, as ASSERT can't be used in a
// function that returns a value, so the caller gets the pointer even when they fail.
std::unique_ptr<Prefs> openClean(const std::string& path) {
  std::string note;
  // The error count runs on through the whole process, and some tests cause errors on purpose, so
  // only the difference across the open means anything.
  int errors = Log::errorCount();
  auto p = SqlitePrefs::open(path, &note);
  EXPECT_EQ(Log::errorCount(), errors) << note;
  EXPECT_EQ(note, "");
  EXPECT_NE(dynamic_cast<SqlitePrefs*>(p.get()), nullptr);
  return p;
}

// A store with enough keys to span several pages, closed cleanly.
void writeRealStore(const std::string& path, int keys) {
  auto p = openClean(path);
  for (int i = 0; i < keys; ++i) {
    p->setInt("level-progress-key-number-" + std::to_string(i), i);
    // The letter goes round after 26 keys: key 0 gets forty 'a', key 25 forty 'z' and key 27 forty
    // 'b'.
    p->setString("level-note-key-number-" + std::to_string(i), std::string(40, char('a' + i % 26)));
  }
}

// Finds the copies made when a store was moved aside. The dots of the stem are escaped first, so
// "prefs.sqlite" matches itself and not "prefsXsqlite". The whole name must match:
// "prefs.sqlite.broken-20310405-060708" and the same with "-2" count, while a log beside it ending
// in "-wal" doesn't.
std::vector<fs::path> brokenCopies(const fs::path& dir, const std::string& stem) {
  std::regex pattern(std::regex_replace(stem, std::regex(R"([.])"), R"(\.)") + R"(\.broken-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (auto& e : fs::directory_iterator(dir))
    if (std::regex_match(e.path().filename().string(), pattern)) found.push_back(e.path());
  return found;
}

}  // namespace

TEST(SqlitePrefs, ValuesSurviveCloseAndReopen) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  // The explicit length of 6 keeps the NUL and the "off" behind it; without it the string would
  // end at "on".
  const std::string withNul("on\0off", 6);
  {
    auto p = openClean(path);
    // A name that was never set reads as 0 or as an empty string, without an error.
    EXPECT_EQ(p->getInt("LevelNo"), 0);
    EXPECT_EQ(p->getString("ads"), "");
    p->setInt("LevelNo", 12);
    // A second set of the same name replaces the first, so 13 is expected after reopening, not 12.
    p->setInt("LevelNo", 13);
    p->setInt("Coins", INT_MAX);
    p->setInt("Debt", INT_MIN);
    p->setInt("Zero", 0);
    p->setString("ads", "done");
    p->setString("Blank", "");
    // The literal is split after \xa4 because a hex escape takes in every hex digit that follows,
    // and the "f" and "c" of "fchen" are hex digits.
    p->setString("Name", "Sch\xc3\xa4" "fchen \xf0\x9f\x90\x91");
    p->setString("Raw", withNul);
    // Longer than SQLite's largest page of 65536 bytes, so the value has to be spread over several
    // pages.
    p->setString("Long", std::string(100000, 'x'));
  }
  // The first store was destroyed at the end of the block, so these values can only come from the
  // file.
  auto p = openClean(path);
  EXPECT_EQ(p->getInt("LevelNo"), 13);
  EXPECT_EQ(p->getInt("Coins"), INT_MAX);
  EXPECT_EQ(p->getInt("Debt"), INT_MIN);
  EXPECT_EQ(p->getInt("Zero"), 0);
  EXPECT_EQ(p->getInt("Never"), 0);
  EXPECT_EQ(p->getString("ads"), "done");
  EXPECT_EQ(p->getString("Blank"), "");
  EXPECT_EQ(p->getString("Name"), "Sch\xc3\xa4" "fchen \xf0\x9f\x90\x91");
  EXPECT_EQ(p->getString("Raw"), withNul);
  EXPECT_EQ(p->getString("Long"), std::string(100000, 'x'));
  EXPECT_EQ(p->getString("Never"), "");

  EXPECT_EQ(rawQuery(path, "PRAGMA user_version"), SqlitePrefs::kSchemaVersion);
  EXPECT_EQ(rawQuery(path, "PRAGMA application_id"), SqlitePrefs::kApplicationId);
}

// An integer and a text may share a name without touching each other. Reading a name as the other
// type gives that type's default and no conversion: the text "7" under "OnlyText" reads as the
// integer 0.
TEST(SqlitePrefs, IntegerAndTextOfOneNameAreDistinct) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  {
    auto p = openClean(path);
    p->setInt("Music", 1);
    p->setString("Music", "loud");
    p->setInt("Music", 0);
    p->setString("OnlyText", "7");
    p->setInt("OnlyInt", 7);
    EXPECT_EQ(p->getInt("Music"), 0);
    EXPECT_EQ(p->getString("Music"), "loud");
  }
  auto p = openClean(path);
  EXPECT_EQ(p->getInt("Music"), 0);
  EXPECT_EQ(p->getString("Music"), "loud");
  EXPECT_EQ(p->getInt("OnlyText"), 0);
  EXPECT_EQ(p->getString("OnlyInt"), "");
}

TEST(SqlitePrefs, KeysAreStoredLiterally) {
  // Each key gets its own value: a key that were pasted into SQL, matched
  // with LIKE, cut at a NUL or folded in case would land on another's value.
  const std::vector<std::string> keys = {
      "Coins", "coins", "Coins ", "it's", "\"quoted\"", "50%", "%", "_", "C_ins", "C%",
      "'; DROP TABLE int_prefs; --", "x'); DELETE FROM text_prefs; --", "?1", ":name",
      std::string("Coins\0hidden", 12), "", "\\", "line\nbreak"};
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  {
    auto p = openClean(path);
    for (size_t i = 0; i < keys.size(); ++i) {
      // The offset of 100 keeps each value away from 0, which a missing key would return. If the
      // key with the NUL, number 14, were cut to "Coins", it would overwrite key 0, which would
      // then read 114 instead of 100.
      p->setInt(keys[i], int(i) + 100);
      p->setString(keys[i], "text of " + std::to_string(i));
    }
  }
  auto p = openClean(path);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_EQ(p->getInt(keys[i]), int(i) + 100);
    EXPECT_EQ(p->getString(keys[i]), "text of " + std::to_string(i));
  }
  // One row per key in each table, 18 in all, shows that no two keys were merged and that the SQL
  // inside the keys removed nothing.
  EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM int_prefs"), (long long)keys.size());
  EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM text_prefs"), (long long)keys.size());
}

// One kind of damage: make puts the file at the given path, and movedAside says whether opening it
// is expected to leave a broken copy and log an error.
struct BrokenCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool movedAside;
};

TEST(SqlitePrefs, UnreadableFilesAreMovedAsideAndReplaced) {
  const std::vector<BrokenCase> cases = {
      {"random bytes",
       [](const std::string& path) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(10000, '\0');
         for (char& c : bytes) c = char(rng());
         writeFile(path, bytes);
       },
       true},
      {"a text file", [](const std::string& path) { writeFile(path, "LevelNo=12\nCoins=300\n"); }, true},
      {"a store cut in half",
       [](const std::string& path) {
         // A store of 400 keys is more than 12288 bytes long, as the scribbled-page case asserts,
         // so the half that stays still has a whole 100-byte header. The damage shows only beyond
         // it.
         writeRealStore(path, 400);
         fs::resize_file(path, fs::file_size(path) / 2);
       },
       true},
      {"a store cut inside its header",
       [](const std::string& path) {
         writeRealStore(path, 3);
         // SQLite's header takes 100 bytes. The first 60 still begin with its signature, but the
         // application id at byte 68 is gone.
         fs::resize_file(path, 60);
       },
       true},
      {"a store with a scribbled page",
       [](const std::string& path) {
         writeRealStore(path, 400);
         std::string bytes = readFile(path);
         // Makes sure that bytes 4096 to 8191 exist before they are overwritten, with more of the
         // file behind them.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The whole second page, header included: the root of a table.
         for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = char(0xA5);
         writeFile(path, bytes);
       },
       true},
      {"another program's database",
       [](const std::string& path) {
         rawExec(path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 3);");
       },
       true},
      {"our store from a newer game",
       [](const std::string& path) {
         writeRealStore(path, 3);
         // Only the version number changes. The tables and values are still as the game wrote
         // them, so the number alone has to get the file refused.
         rawExec(path, "PRAGMA user_version = 2;");
       },
       true},
      {"our marks but no tables",
       [](const std::string& path) {
         writeRealStore(path, 3);
         // The application id, the version and text_prefs all stay, so this store can be told from
         // a good one only by looking for its tables.
         rawExec(path, "DROP TABLE int_prefs;");
       },
       true},
      {"an empty file", [](const std::string& path) { writeFile(path, ""); }, false},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const std::string path = tmp.file("prefs-heroes.sqlite");
    c.make(path);
    ASSERT_TRUE(fs::exists(path));
    // Taken before the open, so the copy can be compared byte for byte with what was there.
    const std::string original = readFile(path);

    std::string note;
    int errors = Log::errorCount();
    auto p = SqlitePrefs::open(path, &note);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(p.get()), nullptr) << note;
    auto copies = brokenCopies(tmp.dir(), "prefs-heroes.sqlite");
    if (c.movedAside) {
      EXPECT_EQ(Log::errorCount(), errors + 1);
      // An assertion rather than an expectation, because the next lines index copies[0].
      ASSERT_EQ(copies.size(), 1u) << note;
      EXPECT_EQ(readFile(copies[0].string()), original);
      // The note has to name the copy, so the player can find the old file, and has to stay on one
      // line.
      EXPECT_NE(note.find(copies[0].filename().string()), std::string::npos) << note;
      EXPECT_EQ(note.find('\n'), std::string::npos) << note;
    } else {
      EXPECT_EQ(Log::errorCount(), errors);
      EXPECT_TRUE(copies.empty());
      EXPECT_EQ(note, "");
    }
    // The fresh store starts empty and keeps what it is given.
    EXPECT_EQ(p->getInt("level-progress-key-number-1"), 0);
    p->setInt("Coins", 40);
    p->setString("ads", "done");
    // Closes the store first, so the values read next come from the file and not from this object.
    p.reset();
    auto again = openClean(path);
    EXPECT_EQ(again->getInt("Coins"), 40);
    EXPECT_EQ(again->getString("ads"), "done");
  }
}

TEST(SqlitePrefs, BrokenStoreTakesItsLogAlong) {
  // A log left beside a damaged file holds pages of the old store; replayed
  // into the fresh one it would bring the damage back.
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  const std::string donor = tmp.file("donor.sqlite");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(donor.c_str(), &db), SQLITE_OK);
    // SQLite normally copies the log into the database and deletes it when the last connection
    // closes. This option leaves the "-wal" file behind, as a killed program would.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE scores (points INTEGER);"
                           "INSERT INTO scores VALUES (1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_TRUE(fs::exists(donor + "-wal"));
  writeFile(path, std::string(4096, 'z'));
  // SQLite finds a log by its name alone, the database's path plus "-wal", so this copy now counts
  // as the log of the damaged file.
  fs::copy_file(donor + "-wal", path + "-wal");
  const std::string log = readFile(path + "-wal");

  int errors = Log::errorCount();
  auto p = SqlitePrefs::open(path);
  EXPECT_EQ(Log::errorCount(), errors + 1);
  auto copies = brokenCopies(tmp.dir(), "prefs.sqlite");
  ASSERT_EQ(copies.size(), 1u);
  // The log follows under the copy's new name with the same suffix, so the two still belong
  // together.
  EXPECT_EQ(readFile(copies[0].string() + "-wal"), log);
  p->setInt("Coins", 5);
  p.reset();
  EXPECT_EQ(openClean(path)->getInt("Coins"), 5);
  // The donor's table would turn up here if its log had been replayed into the fresh store.
  EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM sqlite_schema WHERE name = 'scores'"), 0);
}

TEST(SqlitePrefs, BrokenNameCountsUpWhenTaken) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so month 3 is April and the name reads 20310405.
  // With tm_isdst at -1, mktime works out daylight saving itself, which keeps the local hour at
  // 06.
  when.tm_year = 2031 - 1900;
  when.tm_mon = 3;
  when.tm_mday = 5;
  when.tm_hour = 6;
  when.tm_min = 7;
  when.tm_sec = 8;
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  const std::string base = path + ".broken-20310405-060708";
  EXPECT_EQ(brokenFileName(path, t), base);
  writeFile(base, "x");
  // The plain name is taken, so the next one ends in "-2"; there is no "-1".
  EXPECT_EQ(brokenFileName(path, t), base + "-2");
  // Only the log of the "-2" name exists here, not "-2" itself. That still counts as taken, since
  // a store moved there would bring its own log to the same name.
  writeFile(base + "-2-wal", "x");
  EXPECT_EQ(brokenFileName(path, t), base + "-3");
}

TEST(SqlitePrefs, NoWritableFolderGivesAMemoryStore) {
  TempFolder tmp;
  writeFile(tmp.file("a-file"), "not a folder");
  fs::create_directory(tmp.file("locked"));
  // Read and execute let the owner list and enter the folder, but without write no file can be
  // created in it.
  fs::permissions(tmp.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    const char* name;
    std::string path;
  };
  std::vector<Case> cases = {
      {"missing folder", tmp.file("gone/deeper/prefs.sqlite")},
      {"folder is a file", tmp.file("a-file/prefs.sqlite")},
      {"no path at all", ""},
  };
  // The superuser writes into read-only folders anyway.
  if (geteuid() != 0) cases.push_back({"read-only folder", tmp.file("locked/prefs.sqlite")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string note;
    int errors = Log::errorCount();
    auto p = SqlitePrefs::open(c.path, &note);
    ASSERT_NE(p, nullptr);
    // The fallback is a different class, so the cast shows that nothing pretends to be on disk. It
    // still has to work as a store for the run, as the set and get below check.
    EXPECT_NE(dynamic_cast<MemoryPrefs*>(p.get()), nullptr);
    EXPECT_EQ(Log::errorCount(), errors + 1);
    EXPECT_NE(note.find("progress will not be kept"), std::string::npos) << note;
    p->setInt("Coins", 9);
    EXPECT_EQ(p->getInt("Coins"), 9);
    if (!c.path.empty()) {
      EXPECT_FALSE(fs::exists(c.path));
    }
  }
}

namespace {

// Runs `body` in a child process that reports through a pipe; returns the
// child's pid and the read end.
pid_t spawn(int& readEnd, const std::function<void(int writeEnd)>& body) {
  // After the fork both processes hold both ends, so each closes the one it doesn't use. The
  // caller owns the read end and has to close it and wait for the child. A return of -1 means that
  // the pipe or the fork failed, so callers assert a positive pid.
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    // _exit skips destructors and stdio flushing. The child has copies of the parent's objects,
    // temporary folder included, and a normal return would carry on with the test in both
    // processes.
    _exit(0);
  }
  // While the parent kept a write end open, reading would never reach end of file, even with the
  // child gone.
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

// Reads what is available until `deadline` (or until end of file when
// `deadline` is empty).
void drain(int fd, std::string& into, std::optional<std::chrono::steady_clock::time_point> deadline) {
  char buf[4096];
  for (;;) {
    // poll takes -1 as no time limit, which is what an empty deadline asks for.
    int waitMs = -1;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      // The time left is worked out afresh on each pass, in whole milliseconds, so less than one
      // millisecond counts as none.
      if (left.count() <= 0) return;
      waitMs = int(left.count());
    }
    pollfd pfd{fd, POLLIN, 0};
    int r = poll(&pfd, 1, waitMs);
    if (r == 0) return;
    if (r < 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    // Zero means end of file: every write end is closed and nothing is left in the pipe.
    if (n <= 0) return;
    into.append(buf, size_t(n));
  }
}

// Returns the number on the last complete line, or -1 if there is none. In "12\n13\n14" the last
// newline is at 5 and the one before it at 2, so characters 3 and 4 give 13; the "14" was cut off
// before its newline and is ignored.
long long lastReported(const std::string& out) {
  size_t end = out.rfind('\n');
  if (end == std::string::npos) return -1;
  size_t start = out.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoll(out.substr(start, end - start));
}

}  // namespace

TEST(SqlitePrefs, EverySetThatReturnedSurvivesAKill) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  // A new seed each run moves the kills to other moments. It goes into the trace, so the delays of
  // a failing run can be used again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(0, 120);
  long long reportedInAll = 0;
  // All rounds share one file, so each child counts on from what the last killed one left.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fd = -1;
    pid_t pid = spawn(fd, [&](int out) {
      auto p = SqlitePrefs::open(path);
      for (int v = p->getInt("Coins") + 1;; ++v) {
        // The value is set first and reported afterwards, so a number in the pipe stands for a set
        // that had already returned.
        p->setInt("Coins", v);
        std::string line = std::to_string(v) + "\n";
        if (write(out, line.data(), line.size()) != ssize_t(line.size())) _exit(3);
      }
    });
    ASSERT_GT(pid, 0);
    std::string out;
    // Waits 0 to 120 ms, so the kill may land during the open, inside a write or between two.
    // Reading in the meantime keeps the pipe from filling up, which would block the child in
    // write.
    drain(fd, out, std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng)));
    kill(pid, SIGKILL);
    // Fetches the lines the child had sent before it died. If they were missed, last would be too
    // low and the upper bound below would fail for no reason.
    drain(fd, out, std::nullopt);
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that left by itself, for instance through _exit(3), was not killed in the middle of
    // its work, so its round would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;

    auto p = openClean(path);
    const long long stored = p->getInt("Coins");
    const long long last = lastReported(out);
    if (last >= 0) {
      ++reportedInAll;
      // If 13 was the last report, the file holds 13, or 14 when the kill came after the next set
      // and before its report. A lower value means a lost set.
      EXPECT_GE(stored, last);
      EXPECT_LE(stored, last + 1);
    }
  }
  // Some rounds must have got far enough to write, or nothing was tested.
  EXPECT_GT(reportedInAll, 0);
}

TEST(SqlitePrefs, SecondProgramHoldingTheFileIsWaitedFor) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  // The temporary store is closed at the end of this statement. It leaves the row "Adshow" for the
  // child's UPDATE to change.
  openClean(path)->setInt("Adshow", 1);
  auto p = openClean(path);
  int fd = -1;
  // The other program writes "Adshow" = 7 in a transaction it keeps open a
  // moment; our set must wait for it rather than fail.
  pid_t pid = spawn(fd, [&](int out) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, and the
    // transaction stays open until the COMMIT below.
    sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE int_prefs SET value = 7 WHERE name = 'Adshow';", nullptr, nullptr,
                 nullptr);
    if (write(out, "L", 1) != 1) _exit(3);
    usleep(300 * 1000);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  ASSERT_GT(pid, 0);
  char c = 0;
  // Blocks until the child reports that it has run its BEGIN and UPDATE, so the set below can't
  // start ahead of them.
  ASSERT_EQ(read(fd, &c, 1), 1);
  int errors = Log::errorCount();
  p->setInt("Coins", 3);
  EXPECT_EQ(Log::errorCount(), errors);
  // Our write went in after the other program's commit.
  EXPECT_EQ(p->getInt("Adshow"), 7);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fd);
  p.reset();
  EXPECT_EQ(openClean(path)->getInt("Coins"), 3);
}

TEST(SqlitePrefs, FailedWriteIsLoggedAndStillSeenThisRun) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  openClean(path)->setInt("Coins", 100);
  auto p = openClean(path);
  // A second pipe, from parent to child, lets the test decide when the lock is released instead of
  // relying on a sleep.
  int toChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  int fd = -1;
  // The other program holds the write lock past our patience.
  pid_t pid = spawn(fd, [&](int out) {
    // With its own copy of the write end open, the child would never see end of file. Closed, the
    // read below also returns if the parent leaves early, and the lock is released.
    close(toChild[1]);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (write(out, "L", 1) != 1) _exit(3);
    char go;
    if (read(toChild[0], &go, 1) < 0) _exit(3);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  ASSERT_GT(pid, 0);
  close(toChild[0]);
  char c = 0;
  ASSERT_EQ(read(fd, &c, 1), 1);
  int errors = Log::errorCount();
  // The callback counts the sets that reached the file: none while the lock is held, one after it
  // is released.
  int commits = 0;
  dynamic_cast<SqlitePrefs&>(*p).setOnCommit([&] { ++commits; });
  // Returns only once the store has given up waiting for the lock.
  p->setInt("Coins", 110);
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_EQ(commits, 0) << "a set that did not reach the file is not written back anywhere";
  EXPECT_EQ(p->getInt("Coins"), 110);
  // BEGIN IMMEDIATE keeps other writers out but not readers, so a second connection can look at
  // the file now. It still holds 100, while the store answers 110 from memory.
  EXPECT_EQ(rawQuery(path, "SELECT value FROM int_prefs WHERE name = 'Coins'"), 100);

  // One byte lets the child roll back and close; waitpid then makes sure it has done so before the
  // next set.
  ASSERT_EQ(write(toChild[1], "g", 1), 1);
  close(toChild[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fd);
  // Once the file is free again the next set lands on disk as usual.
  p->setInt("Coins", 120);
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_EQ(commits, 1);
  p.reset();
  EXPECT_EQ(openClean(path)->getInt("Coins"), 120);
}

// The browser build keeps the store in storage that is written back whole
// after each set, so the store must be one file once a set has returned.
TEST(SqlitePrefs, RollbackJournalLeavesOneFileAndKeepsEverySet) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  // Starting from a damaged file takes the store through the move as well, so it is the
  // replacement whose journal mode is checked below.
  writeFile(path, "this is not a database, and it is longer than a header would be......");
  auto files = [&] {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(tmp.dir())) names.push_back(e.path().filename().string());
    // Directory order is unspecified. Once sorted, "prefs.sqlite" comes before
    // "prefs.sqlite.broken-...", of which it is the beginning, so the positions checked below are
    // fixed.
    std::sort(names.begin(), names.end());
    return names;
  };
  int commits = 0;
  {
    std::string note;
    auto p = SqlitePrefs::open(path, &note, SqlitePrefs::Journal::Rollback);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(p.get()), nullptr);
    EXPECT_NE(note.find("moved it to"), std::string::npos) << note;
    dynamic_cast<SqlitePrefs&>(*p).setOnCommit([&] { ++commits; });
    p->setInt("LevelNo", 2);
    p->setString("ads", "done");
    EXPECT_EQ(commits, 2);
    // Bytes 18 and 19 of the header are 2 for a write-ahead log, 1 for a rollback journal.
    std::string header = readFile(path).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(int(header[18]), 1);
    EXPECT_EQ(int(header[19]), 1);
    std::vector<std::string> now = files();
    // The store is still open here, when a write-ahead log would show up as extra "-wal" and
    // "-shm" files.
    ASSERT_EQ(now.size(), 2u) << "the store and the broken copy, no journal beside them";
    EXPECT_EQ(now[0], "prefs.sqlite");
    EXPECT_EQ(now[1].rfind("prefs.sqlite.broken-", 0), 0u) << now[1];
  }
  auto p = SqlitePrefs::open(path, nullptr, SqlitePrefs::Journal::Rollback);
  EXPECT_EQ(p->getInt("LevelNo"), 2);
  EXPECT_EQ(p->getString("ads"), "done");
  // Still two files, so reopening a good store moved nothing aside.
  EXPECT_EQ(files().size(), 2u);
}

TEST(SqlitePrefs, DefaultPathIsOneFilePerPackInTheUserDataFolder) {
  TempFolder tmp;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv. After that, old only tells
  // whether the variable was set at all, which an empty saved couldn't.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", tmp.dir().c_str(), 1);

  const fs::path folder = tmp.dir() / "Pinfold" / "Pinfold";
  const std::string heroes = defaultPrefsPath("heroes");
  const std::string sheep = defaultPrefsPath("sheep");
  const std::string odd = defaultPrefsPath("../up");
  // Put back before the first check, so the variable is restored whatever the checks find.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");

  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(fs::path(heroes), folder / "prefs-heroes.sqlite");
  EXPECT_EQ(fs::path(sheep), folder / "prefs-sheep.sqlite");
  // Both dots and the slash of "../up" become underscores, so a pack's name can't lead out of the
  // folder.
  EXPECT_EQ(fs::path(odd), folder / "prefs-___up.sqlite");

  // Both stores use the key "LevelNo", so a shared file would make the first read give 9 instead
  // of 4.
  openClean(heroes)->setInt("LevelNo", 4);
  openClean(sheep)->setInt("LevelNo", 9);
  EXPECT_EQ(openClean(heroes)->getInt("LevelNo"), 4);
  EXPECT_EQ(openClean(sheep)->getInt("LevelNo"), 9);
}

namespace {

// Runs `body` in a child process as an unprivileged user when the suite
// runs as root, so that a folder without write permission means the same
// for the test as for a player. The body's failed expectations make the
// child exit non-zero.
void asPlayer(const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    // The group has to change first, since the process has no right to change it once it has given
    // up being root. If either call fails, the child exits with 3 and doesn't run the body as
    // root.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    body();
    // Failures recorded in the child stay in its own copy of the test state, so the exit code has
    // to carry them to the parent.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's process failed: " << status;
}

// Captures what is written to standard error while `body` runs.
std::string stderrOf(const std::function<void()>& body) {
  // Text buffered earlier has to go to the real standard error, or it would end up in the captured
  // file.
  fflush(stderr);
  // The pid in the name keeps the parent and a child from asPlayer from using the same file.
  std::string path = (fs::temp_directory_path() / ("pinfold-stderr-" + std::to_string(getpid()))).string();
  int saved = dup(2);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Redirects descriptor 2 itself, so anything written to it is caught, whichever library writes
  // it.
  dup2(fd, 2);
  close(fd);
  body();
  // Flushed while descriptor 2 still points to the file; after the next line the rest would go to
  // the real standard error and be missing from the result.
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text = readFile(path);
  fs::remove(path);
  return text;
}

// Counts newlines, so a last line without one isn't counted, and a single notice has to end with a
// newline to count as 1.
int lineCount(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

// mkdtemp makes a folder that only its owner may enter. When the suite runs as root, the child of
// asPlayer is another user and needs these rights to get through to the files below.
void openForAll(const fs::path& dir) {
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace

TEST(SqlitePrefs, AStoreInAFolderThatCannotBeWrittenIsPlayedReadOnly) {
  TempFolder tmp;
  openForAll(tmp.dir());
  fs::create_directory(tmp.file("saves"));
  const std::string path = tmp.file("saves/prefs.sqlite");
  {
    auto p = openClean(path);
    p->setInt("LevelNo", 2);
    p->setInt("Coins", 300);
    p->setString("ads", "done");
  }
  // The folder's permissions go last, after the store has been made and closed. With no write
  // permission on the folder for anyone, no log or journal can be created beside the store,
  // whether the child runs as the owner or as another user.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::permissions(tmp.file("saves"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
  const std::string before = readFile(path);
  // The assertions in here only leave the lambda, and asPlayer turns them into a failure of the
  // test.
  asPlayer([&] {
    std::string note;
    std::unique_ptr<Prefs> p;
    std::string said = stderrOf([&] { p = SqlitePrefs::open(path, &note); });
    auto* store = dynamic_cast<SqlitePrefs*>(p.get());
    ASSERT_NE(store, nullptr) << note;
    EXPECT_TRUE(store->readOnly());
    // The player's progress is there to play with.
    EXPECT_EQ(p->getInt("LevelNo"), 2);
    EXPECT_EQ(p->getInt("Coins"), 300);
    EXPECT_EQ(p->getString("ads"), "done");
    EXPECT_NE(note.find("changes will not be kept"), std::string::npos) << note;
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_FALSE(p->playerNotice().empty());
    // Changes hold for the run, silently after the one notice.
    said = stderrOf([&] {
      p->setInt("Coins", 400);
      p->setInt("LevelNo", 3);
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(p->getInt("Coins"), 400);
    EXPECT_EQ(p->getInt("LevelNo"), 3);
  });
  // Checked by the parent after the child has ended, so anything written while the store was being
  // closed would show as well.
  EXPECT_EQ(readFile(path), before);
  EXPECT_TRUE(brokenCopies(tmp.file("saves"), "prefs.sqlite").empty());
}

TEST(SqlitePrefs, AFileWithOurMarksButOtherTablesIsMovedAsideUntouched) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  // Rollback-journal mode, as another tool would leave it: nothing of the
  // write-ahead log may be put into it before it is judged.
  rawExec(path, "PRAGMA application_id = " + std::to_string(SqlitePrefs::kApplicationId) +
                    "; PRAGMA user_version = 1; CREATE TABLE int_prefs (name TEXT, value TEXT);"
                    "CREATE TABLE text_prefs (name TEXT PRIMARY KEY, value TEXT) STRICT, WITHOUT ROWID;"
                    "INSERT INTO int_prefs VALUES ('Coins', 'many');");
  // Shows that the tool left no log, so one found beside the copy later would have been made by
  // the open.
  ASSERT_FALSE(fs::exists(path + "-wal"));
  const std::string original = readFile(path);
  std::string note;
  auto p = SqlitePrefs::open(path, &note);
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(p.get()), nullptr) << note;
  auto copies = brokenCopies(tmp.dir(), "prefs.sqlite");
  ASSERT_EQ(copies.size(), 1u) << note;
  EXPECT_EQ(readFile(copies[0].string()), original);
  EXPECT_FALSE(fs::exists(copies[0].string() + "-wal"));
  // The note has to name the table that differs: int_prefs holds its values as text and has no
  // primary key.
  EXPECT_NE(note.find("int_prefs"), std::string::npos) << note;
}

TEST(SqlitePrefs, EachStorageProblemIsSaidOnceOnStandardError) {
  TempFolder tmp;
  // A store that cannot be made at all.
  std::unique_ptr<Prefs> p;
  std::string said = stderrOf([&] { p = SqlitePrefs::open(tmp.file("gone/prefs.sqlite")); });
  EXPECT_EQ(lineCount(said), 1) << said;
  EXPECT_NE(said.find("progress will not be kept"), std::string::npos) << said;
  EXPECT_FALSE(p->playerNotice().empty());

  // A damaged store moved aside.
  const std::string damaged = tmp.file("damaged.sqlite");
  writeFile(damaged, "not a store at all");
  said = stderrOf([&] { p = SqlitePrefs::open(damaged); });
  EXPECT_EQ(lineCount(said), 1) << said;
  EXPECT_NE(said.find("moved it to"), std::string::npos) << said;
  EXPECT_FALSE(p->playerNotice().empty());

  // Writes that fail: the first is said, the others only traced.
  const std::string path = tmp.file("prefs.sqlite");
  openClean(path)->setInt("Coins", 1);
  auto store = openClean(path);
  EXPECT_TRUE(store->playerNotice().empty());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // A second connection in the same process locks out the store just as another program would, so
  // no child is needed.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The lock is held by this very process; shorten the wait by holding it
  // only through two writes that each wait out the busy timeout once.
  int errors = Log::errorCount();
  said = stderrOf([&] {
    store->setInt("Coins", 2);
    store->setInt("Coins", 3);
  });
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Both failures are logged, but only the first is printed, which keeps a lasting problem from
  // flooding the terminal.
  EXPECT_EQ(Log::errorCount(), errors + 2);
  EXPECT_EQ(lineCount(said), 1) << said;
  EXPECT_NE(said.find("could not save preference \"Coins\""), std::string::npos) << said;
  EXPECT_FALSE(store->playerNotice().empty());
  EXPECT_EQ(store->getInt("Coins"), 3);
}

// With Place::Named, a file that bears no sign of SQLite or of the game is left alone and open
// returns null. The field ours marks the cases that are moved aside and replaced as usual, another
// program's database among them.
TEST(SqlitePrefs, ANamedFileIsMovedAsideOnlyWhenItLooksLikeOurs) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool ours;
  };
  const std::vector<Case> cases = {
      {"notes", [](const std::string& p) { writeFile(p, "buy milk\n"); }, false},
      {"a picture", [](const std::string& p) { writeFile(p, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\0')); },
       false},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, false},
      {"an SQLite header over garbage",
       [](const std::string& p) { writeFile(p, std::string("SQLite format 3\0", 16) + std::string(3000, '\x7f')); }, true},
      {"our id in a scribbled header",
       [](const std::string& p) {
         // SQLite keeps the application id in bytes 68 to 71 of the header, highest byte first, so
         // the shifts run 24, 16, 8, 0. The rest is filled with 'x' and has no SQLite signature,
         // which leaves the id as the only sign.
         std::string b(200, 'x');
         uint32_t id = uint32_t(SqlitePrefs::kApplicationId);
         for (int i = 0; i < 4; ++i) b[size_t(68 + i)] = char(id >> (24 - 8 * i));
         writeFile(p, b);
       },
       true},
      {"another program's database",
       [](const std::string& p) { rawExec(p, "CREATE TABLE scores (points INTEGER); INSERT INTO scores VALUES (1);"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const std::string path = tmp.file("chosen.file");
    c.make(path);
    const bool folder = fs::is_directory(path);
    const std::string original = folder ? "" : readFile(path);
    std::string note;
    auto p = SqlitePrefs::open(path, &note, SqlitePrefs::Place::Named);
    auto copies = brokenCopies(tmp.dir(), "chosen.file");
    if (c.ours) {
      ASSERT_NE(dynamic_cast<SqlitePrefs*>(p.get()), nullptr) << note;
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(readFile(copies[0].string()), original);
    } else {
      // Null and not a memory store, so a caller that names a file has to check the result before
      // using it.
      EXPECT_EQ(p, nullptr);
      EXPECT_NE(note.find("left as it is"), std::string::npos) << note;
      EXPECT_TRUE(copies.empty());
      if (!folder) {
        EXPECT_EQ(readFile(path), original);
      }
      int entries = 0;
      // Counts everything except the chosen file, so a stray log, journal or copy left beside it
      // would show.
      for (auto& e : fs::directory_iterator(tmp.dir())) entries += e.path() != fs::path(path);
      EXPECT_EQ(entries, 0);
    }
  }
}

TEST(SqlitePrefs, WhatCannotBeReadInTheGamesOwnFolderIsMovedAside) {
  // A folder where the store should be.
  {
    TempFolder tmp;
    const std::string path = tmp.file("prefs-heroes.sqlite");
    fs::create_directory(path);
    writeFile(path + "/inside", "kept");
    std::string note;
    auto p = SqlitePrefs::open(path, &note);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(p.get()), nullptr) << note;
    auto copies = brokenCopies(tmp.dir(), "prefs-heroes.sqlite");
    ASSERT_EQ(copies.size(), 1u) << note;
    // The folder is moved whole, with what was in it.
    EXPECT_EQ(readFile(copies[0].string() + "/inside"), "kept");
    p->setInt("Coins", 5);
    EXPECT_EQ(p->getInt("Coins"), 5);
  }
  // A store file the player's own account may not read, in a folder it may write.
  TempFolder tmp;
  openForAll(tmp.dir());
  fs::create_directory(tmp.file("saves"));
  // Renaming a file takes write permission on its folder, not on the file, so the child can move a
  // store that it can't read.
  fs::permissions(tmp.file("saves"), fs::perms::all);
  const std::string path = tmp.file("saves/prefs-heroes.sqlite");
  writeRealStore(path, 3);
  // Takes the rights from the owner too. Root could still read the file, which is why the open
  // runs through asPlayer.
  fs::permissions(path, fs::perms::none);
  asPlayer([&] {
    std::string note;
    auto p = SqlitePrefs::open(path, &note);
    auto* store = dynamic_cast<SqlitePrefs*>(p.get());
    ASSERT_NE(store, nullptr) << note;
    // The folder can be written, so a fresh store takes the old one's place and the game doesn't
    // fall back to playing read-only.
    EXPECT_FALSE(store->readOnly());
    EXPECT_EQ(brokenCopies(tmp.file("saves"), "prefs-heroes.sqlite").size(), 1u) << note;
    p->setInt("Coins", 6);
    EXPECT_EQ(p->getInt("Coins"), 6);
    // Named by the player, the same file would be left alone.
  });
}
