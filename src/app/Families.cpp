/*
 * Keeps one preferences store per family and remembers which family was chosen last. take() hands
 * a store over, opening it if it is not already held, and keep() gives it back for the next
 * take(). opening() reads the small choice file that remember() writes, and falls back to the
 * first family when that gives no usable name. The stores live in a folder or purely in memory,
 * where no choice is read or written.
 */
#include "app/Families.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Content.h"
#include "engine/Escape.h"
#include "engine/SqlitePrefs.h"
#include "engine/Trace.h"

namespace fs = std::filesystem;

namespace pf::app {

namespace {

// A choice file holds a few bytes; anything much bigger is not one.
constexpr std::size_t kMaxChoiceBytes = 4096;

// From 1 to 64 ASCII letters, digits, - or _, so a name read from disk can carry no slash or dot.
bool plainName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

}  // namespace

FamilyStores::FamilyStores(std::string folder, bool named) : folder_(std::move(folder)), named_(named) {
  // An empty folder means there is none and must stay empty; adding a slash would turn it into the
  // root folder.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

FamilyStores::FamilyStores() : memory_(true) {}

// The caller owns the result. A kept store comes back as it is, without another onOpen; null, with
// the reason in why, means the open was refused.
std::unique_ptr<Prefs> FamilyStores::take(const std::string& pack, std::string& why) {
  if (auto it = kept_.find(pack); it != kept_.end()) {
    std::unique_ptr<Prefs> store = std::move(it->second);
    kept_.erase(it);
    return store;
  }
  std::unique_ptr<Prefs> store;
  if (memory_) {
    store = std::make_unique<MemoryPrefs>();
  } else {
    // No folder at all (no per-user data folder): the store says so itself
    // and plays from memory.
    std::string path = folder_.empty() ? std::string() : folder_ + prefsFileName(pack);
    store = SqlitePrefs::open(path, &why, named_ ? SqlitePrefs::Place::Named : SqlitePrefs::Place::OwnFolder);
    if (!store) return nullptr;
  }
  if (onOpen) onOpen(*store);
  return store;
}

void FamilyStores::keep(const std::string& pack, std::unique_ptr<Prefs> store) {
  if (store) kept_[pack] = std::move(store);
}

void FamilyStores::remember(const std::string& pack) {
  std::string path = choicePath();
  if (path.empty()) return;
  std::string why;
  if (!writeFamilyChoice(path, pack, why)) {
    Log::error("could not remember the family chosen in " + inQuotes(path, 400) + " (" + why + ")");
    return;
  }
  if (onRemember) onRemember(pack);
}

std::string FamilyStores::choicePath() const {
  return memory_ || folder_.empty() ? std::string() : folder_ + kChoiceFile;
}

std::string FamilyStores::opening(const Content& content, std::string& from) const {
  from = "default";
  std::string path = choicePath();
  if (path.empty()) return kFirstFamily;
  std::string pack, why;
  if (!readFamilyChoice(path, pack, why)) {
    Log::notice("the family remembered in " + inQuotes(path, 400) + " cannot be used (" + why +
                "); the hero pair opens");
    return kFirstFamily;
  }
  if (pack.empty()) return kFirstFamily;
  if (!content.hasPack(pack) || !content.hasScene(pack, 0)) {
    Log::notice("the family remembered in " + inQuotes(path, 400) + ", " + inQuotes(pack) +
                ", is not one this game has; the hero pair opens");
    return kFirstFamily;
  }
  from = "remembered";
  return pack;
}

// True with an empty pack means that no choice has been stored yet, which opening() accepts
// without a notice; false means an unusable file, explained in why. pack is filled only after
// every check has passed.
bool readFamilyChoice(const std::string& path, std::string& pack, std::string& why) {
  pack.clear();
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    if (ec && ec != std::errc::no_such_file_or_directory) {
      why = ec.message();
      return false;
    }
    return true;
  }
  // Tested before opening, since opening a pipe could wait for a writer.
  if (!fs::is_regular_file(st)) {
    why = "not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  // One byte over the limit is enough to tell: 4096 bytes pass, and 4097 read means too long,
  // however big the file is.
  std::string text(kMaxChoiceBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  if (text.size() > kMaxChoiceBytes) {
    why = "more than " + std::to_string(kMaxChoiceBytes) + " bytes";
    return false;
  }
  // Bad JSON gives a discarded value instead of an exception; it is no object, so the next test
  // refuses it.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object() || !j.contains("family") || !j["family"].is_string()) {
    why = "no \"family\" in it";
    return false;
  }
  std::string name = j["family"].get<std::string>();
  if (!plainName(name)) {
    why = "\"family\" is " + inQuotes(name) + ", not a family's name";
    return false;
  }
  pack = name;
  return true;
}

// Writes a side file and renames it over the old one, so a failure before the rename leaves the
// earlier choice intact.
bool writeFamilyChoice(const std::string& path, const std::string& pack, std::string& why) {
  const std::string text = nlohmann::json{{"family", pack}}.dump() + "\n";
  const std::string aside = path + ".tmp";
  int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0 && ok) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "nothing could be written";
      ok = false;
      break;
    }
    p += n;
    left -= std::size_t(n);
  }
  // The data should reach the disk before the rename makes it the choice. EINVAL is let pass: it
  // means the target does not support syncing.
  if (ok && ::fsync(fd) != 0 && errno != EINVAL) {
    why = std::strerror(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (ok && std::rename(aside.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(aside.c_str());
  return ok;
}

std::unique_ptr<FamilyStores> familyStoresFor(const std::string& prefsFolder) {
  if (prefsFolder.empty()) return std::make_unique<FamilyStores>(dataFolder(), /*named=*/false);
  // A folder that cannot be made leaves its stores to say so as they open.
  std::error_code ec;
  fs::create_directories(prefsFolder, ec);
  return std::make_unique<FamilyStores>(prefsFolder, /*named=*/true);
}

bool namesFolder(const std::string& path) {
  if (path.empty()) return false;
  // A trailing slash names a folder even if it does not exist yet.
  if (path.back() == '/') return true;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace pf::app
