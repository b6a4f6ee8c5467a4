// The store opener: an input is the bytes of a preferences file found on
// disk (and, after a first line "--wal--", of a log beside it). Whatever
// they are, opening gives a store to play with, or for a file the player
// named that is no store of ours, a refusal that leaves it byte for byte as
// it was. A set on a store that opened for writing reads back after reopening.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzScratch.h"
#include "engine/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

void put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "prefs fuzz: %s\n", what);
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool named = data[0] & 1;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string wal;
  if (auto cut = bytes.find("--wal--\n"); cut != std::string::npos) {
    wal = bytes.substr(cut + 8);
    bytes.resize(cut);
  }
  const std::string& dir = pf::fuzz::freshScratch();
  const std::string path = dir + "/prefs.sqlite";
  put(path, bytes);
  if (!wal.empty()) put(path + "-wal", wal);

  using pf::SqlitePrefs;
  std::string note;
  auto p = SqlitePrefs::open(path, &note, named ? SqlitePrefs::Place::Named : SqlitePrefs::Place::OwnFolder);
  if (!p) {
    if (!named) broken("the game's own store must always open");
    if (get(path) != bytes) broken("a refused file was changed");
    if (note.empty()) broken("a refusal must say why");
    return 0;
  }
  auto* store = dynamic_cast<SqlitePrefs*>(p.get());
  const int noticesBefore = p->noticeSerial();
  (void)p->getInt("LevelNo");
  (void)p->getString("ads");
  p->setInt("Coins", 7);
  p->setString("ads", "fuzz");
  if (p->getInt("Coins") != 7 || p->getString("ads") != "fuzz") broken("a set is not seen in the same run");
  // A write that failed says so (a new notice); every other one must last.
  const bool kept = store && !store->readOnly() && p->noticeSerial() == noticesBefore;
  p.reset();
  if (kept) {
    std::string again;
    auto q = SqlitePrefs::open(path, &again);
    if (!q || q->getInt("Coins") != 7 || q->getString("ads") != "fuzz") broken("a set that returned was lost");
  }
  return 0;
}
