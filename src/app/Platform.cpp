#include "app/Platform.h"

#include "engine/Engine.h"

namespace pf::app {

std::unique_ptr<Prefs> openPrefsFile(const std::string& path, std::string& note) {
  note = "--prefs: stored preferences on disk are not built in yet";
  return nullptr;
}

bool configureAds(Engine& eng, const std::string& settings, bool headless, std::string& error) {
  if (settings.empty()) return true;
  error = "--ads: the ads network is not built in yet";
  return false;
}

bool takeShot(const std::string& path, int width, int height, std::string& error) {
  error = "shot: drawing is not built in yet";
  return false;
}

}  // namespace pf::app

namespace pf::app {
int runGame(const std::string&, const std::string&, const std::string&, const std::string&) {
  return 2;
}
}  // namespace pf::app
