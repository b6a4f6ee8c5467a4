// What one stored-preference set costs: a committed, synced write, as every
// coin that lands on the balance makes one. Run on the disk the game uses;
// a tmpfs folder hides the sync and measures nothing useful.
//
//   prefs_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
//
// The folder defaults to the system's temporary folder; PINFOLD_BENCH_DIR
// points it elsewhere.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SqlitePrefs.h"

namespace fs = std::filesystem;

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("PINFOLD_BENCH_DIR");
    std::string tmpl = ((base ? fs::path(base) : fs::temp_directory_path()) / "pinfold-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string file(const char* name) const { return (dir_ / name).string(); }
  bool ok() const { return !dir_.empty(); }

 private:
  fs::path dir_;
};

void BM_SetIntCommitted(benchmark::State& state) {
  BenchFolder dir;
  auto prefs = pf::SqlitePrefs::open(dir.file("prefs.sqlite"));
  if (!dir.ok() || !dynamic_cast<pf::SqlitePrefs*>(prefs.get())) {
    state.SkipWithError("no store on disk");
    return;
  }
  // Each set timed on its own: a sync now and then waits behind other disk
  // traffic, which drags the mean but not the median a player feels.
  std::vector<double> us;
  us.reserve(1 << 16);
  int coins = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    prefs->setInt("Coins", ++coins);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_SetStringCommitted(benchmark::State& state) {
  BenchFolder dir;
  auto prefs = pf::SqlitePrefs::open(dir.file("prefs.sqlite"));
  if (!dir.ok() || !dynamic_cast<pf::SqlitePrefs*>(prefs.get())) {
    state.SkipWithError("no store on disk");
    return;
  }
  // SQLite skips a write that changes nothing, so the text must change.
  const std::string texts[2] = {"done", "seen"};
  int i = 0;
  for (auto _ : state) prefs->setString("ads", texts[++i & 1]);
}
BENCHMARK(BM_SetStringCommitted)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  BenchFolder dir;
  auto prefs = pf::SqlitePrefs::open(dir.file("prefs.sqlite"));
  prefs->setInt("Coins", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(prefs->getInt("Coins"));
}
BENCHMARK(BM_GetInt);

void BM_OpenExisting(benchmark::State& state) {
  BenchFolder dir;
  const std::string path = dir.file("prefs.sqlite");
  pf::SqlitePrefs::open(path)->setInt("LevelNo", 3);
  for (auto _ : state) benchmark::DoNotOptimize(pf::SqlitePrefs::open(path));
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMicrosecond);

// The store's journal choice, measured: the same synced upsert under a
// write-ahead log and under a rollback journal.
void BM_RawCommit(benchmark::State& state, const char* journal) {
  BenchFolder dir;
  sqlite3* db = nullptr;
  sqlite3_open(dir.file("raw.sqlite").c_str(), &db);
  std::string setup = std::string("PRAGMA journal_mode=") + journal +
                      "; PRAGMA synchronous=FULL;"
                      "CREATE TABLE int_prefs (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                      " STRICT, WITHOUT ROWID;";
  sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO int_prefs (name, value) VALUES ('Coins', ?1) "
                     "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
                     -1, &put, nullptr);
  int coins = 0;
  for (auto _ : state) {
    sqlite3_bind_int(put, 1, ++coins);
    if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_RawCommit, wal, "WAL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RawCommit, delete, "DELETE")->Unit(benchmark::kMicrosecond);

}  // namespace
