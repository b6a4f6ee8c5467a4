#include "app/Platform.h"

#include "engine/Engine.h"
#include "engine/Render.h"

namespace pf::app {

std::unique_ptr<Prefs> openPrefsFile(const std::string& path, std::string& note) {
  note = "--prefs: stored preferences on disk are not built in yet";
  return nullptr;
}

std::string defaultPrefsPath(const std::string& pack) { return "prefs-" + pack + ".sqlite"; }

bool configureAds(Engine& eng, const std::string& settings, bool headless, std::string& error) {
  if (settings.empty()) return true;
  error = "--ads: the ads network is not built in yet";
  return false;
}

bool takeShot(const std::string& path, int width, int height, std::string& error) {
  return renderToPng(path, width, height, &error);
}

}  // namespace pf::app
