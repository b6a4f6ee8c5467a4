/*
 * Implements the common front of the preference, haptic and app services: the public calls trace,
 * check and keep state, and virtual hooks do the backend's work. A preference is written before
 * its trace line is emitted, while a haptic request is traced before it is played. MemoryPrefs
 * keeps integers and texts in separate maps, so one key can hold both. The system backend reads
 * the network interfaces itself and leaves addresses and screen sleep to SDL.
 */
#include "engine/Services.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <SDL.h>

#include "engine/Trace.h"

namespace pf {

int Prefs::getInt(const std::string& key) const {
  int v = 0;
  // The value counts only when the read reports success, so anything a failing backend left in v
  // is ignored.
  return readInt(key, v) ? v : 0;
}

std::string Prefs::getString(const std::string& key) const {
  std::string v;
  return readString(key, v) ? v : std::string();
}

// The pref line is flushed before the next write begins, so whoever reads
// the trace has seen every write that returned, even if the game is killed.
void Prefs::setInt(const std::string& key, int value) {
  writeInt(key, value);
  Trace::emit("pref", {{"key", key}, {"value", value}});
  Trace::flush();
}

void Prefs::setString(const std::string& key, const std::string& value) {
  writeString(key, value);
  Trace::emit("pref", {{"key", key}, {"value", value}});
  Trace::flush();
}

bool MemoryPrefs::readInt(const std::string& key, int& out) const {
  auto it = ints_.find(key);
  if (it == ints_.end()) return false;
  out = it->second;
  return true;
}

bool MemoryPrefs::readString(const std::string& key, std::string& out) const {
  auto it = strings_.find(key);
  if (it == strings_.end()) return false;
  out = it->second;
  return true;
}

const char* hapticName(HapticKind k) {
  switch (k) {
    case HapticKind::Success: return "success";
    case HapticKind::Failure: return "failure";
    case HapticKind::Soft: return "soft";
    case HapticKind::Selection: return "selection";
  }
  return "?";
}

void HapticService::request(HapticKind k) {
  Trace::emit("haptic", {{"kind", hapticName(k)}});
  play(k);
}

void AppServices::setBackPressed(bool b) {
  // Only the change from up to down is traced: a flag set true three times in a row gives one
  // "back" line, and it must be set false before another can follow.
  if (b && !backPressed_) Trace::emit("back");
  backPressed_ = b;
}

void AppServices::quit() {
  quitRequested_ = true;
  Trace::emit("quit");
}

bool AppServices::openURL(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  bool web = (starts("https://") && url.size() > 8) || (starts("http://") && url.size() > 7);
  bool clean = url.find_first_of(" \t\r\n\"'`\\") == std::string::npos;
  if (!web || !clean) {
    Log::error("refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  Log::info("opening " + url);
  doOpenURL(url);
  return true;
}

bool SystemAppServices::networkReachable() const {
  // Any interface that is up, running and not the loopback counts, as a
  // phone counts carrier data or a local network.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, and such an entry does not count as a
    // connection.
    if (!a->ifa_addr) continue;
    unsigned f = a->ifa_flags;
    if ((f & IFF_UP) && (f & IFF_RUNNING) && !(f & IFF_LOOPBACK)) found = true;
  }
  freeifaddrs(list);
  return found;
}

void SystemAppServices::doOpenURL(const std::string& url) { SDL_OpenURL(url.c_str()); }

void SystemAppServices::applyKeepAwake(bool on) {
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

}  // namespace pf
