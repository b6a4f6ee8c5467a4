#include "app/Platform.h"

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/SqlitePrefs.h"

namespace pf::app {

std::unique_ptr<Prefs> openPrefsFile(const std::string& path, std::string& note) {
  if (path.empty()) {
    note = "no place to keep the stored preferences";
    return nullptr;
  }
  // A broken file is moved aside and a fresh store made; only a store that
  // cannot be made at all falls back to memory, with an error logged.
  return SqlitePrefs::open(path, &note);
}

bool configureAds(Engine& eng, const std::string& settings, bool headless, std::string& error) {
  if (settings.empty()) return true;
  error = "--ads: the ads network is not built in yet";
  return false;
}

bool takeShot(const std::string& path, int width, int height, std::string& error) {
  return renderToPng(path, width, height, &error);
}

}  // namespace pf::app
