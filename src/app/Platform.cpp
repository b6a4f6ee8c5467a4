#include "app/Platform.h"

#include "engine/AdsSim.h"
#include "engine/Engine.h"
#include "engine/Output.h"
#include "engine/Render.h"
#include "engine/SqlitePrefs.h"

namespace pf::app {

std::unique_ptr<Prefs> openPrefsFile(const std::string& path, std::string& note, bool named) {
  // A broken store is moved aside and a fresh one made; one that cannot be
  // written is read; only a store that cannot be had at all falls back to
  // memory. Each is said once.
  return SqlitePrefs::open(path, &note, named ? SqlitePrefs::Place::Named : SqlitePrefs::Place::OwnFolder);
}

namespace {
void installAds(Engine& eng, const AdsConfig& cfg, bool headless);
}

bool configureAds(Engine& eng, const std::string& settings, bool headless, std::string& error) {
  AdsConfig cfg;
  if (!settings.empty() && !parseAdsConfig(settings, cfg, &error)) {
    error = "--ads: " + error;
    return false;
  }
  installAds(eng, cfg, headless);
  return true;
}

bool configureAdsJson(Engine& eng, const nlohmann::json& settings, std::string& error) {
  AdsConfig cfg;
  if (!settings.empty() && !parseAdsConfigJson(settings, cfg, &error)) {
    error = "settings: ads: " + error;
    return false;
  }
  installAds(eng, cfg, false);
  return true;
}

namespace {
void installAds(Engine& eng, const AdsConfig& cfg, bool headless) {
  Engine* e = &eng;
  // The network's clock runs on while the game is paused, or an ad shown
  // over a paused game would never end. Headless it counts the run's fixed
  // frames, so a run is reproducible; in the window it is real time, and the
  // player closes ads themselves.
  std::function<double()> clock = [e] { return e->runTime(); };
  // Headless, pump() answers the loads itself (the answers are the same):
  // a session then has no thread of its own, so verify can fork it at each
  // pull, and booting one starts and stops no thread.
  auto sim = std::make_unique<AdsSim>(cfg, clock, headless ? AdsSim::Viewer::Simulated : AdsSim::Viewer::Player,
                                      headless ? AdsSim::Delivery::Pump : AdsSim::kDefaultDelivery);
  sim->setReachable([e] { return e->app().networkReachable(); });
  AdsSim* raw = sim.get();
  eng.setAds(std::move(sim));
  eng.inputBlocked = [raw] { return raw->overlayShowing(); };
}
}  // namespace

bool takeShot(const std::string& path, int width, int height, std::string& error) {
  return renderToPng(path, width, height, &error);
}

nlohmann::json frameBoxes(int width, int height, std::string& error) {
  std::vector<DrawnBox> boxes = measureFrame(width, height, &error);
  if (!error.empty()) return nullptr;
  ScreenFit fit(width, height);
  nlohmann::json list = nlohmann::json::array();
  for (const DrawnBox& b : boxes) {
    nlohmann::json j{{"path", b.path}, {"tag", b.tag}, {"layer", b.layer}, {"order", b.order}, {"x", b.x},
                     {"y", b.y}, {"width", b.width}, {"height", b.height}, {"ui", b.ui}};
    if (!b.rig.empty()) j["rig"] = b.rig;
    list.push_back(std::move(j));
  }
  Engine& e = engine();
  return {{"pack", e.pack},
          {"level", e.sceneIndex()},
          {"width", width},
          {"height", height},
          // The phone's screen inside the picture (bars around it when the shapes differ).
          {"screen", {{"x", fit.left}, {"y", fit.top}, {"width", fit.screenWidth()}, {"height", fit.screenHeight()}}},
          {"boxes", std::move(list)}};
}

bool writeBoxes(const std::string& path, int width, int height, std::string& error) {
  nlohmann::json j = frameBoxes(width, height, error);
  if (j.is_null()) return false;
  std::string text = j.dump(1) + "\n", why;
  if (!writeWholeFile(path, text.data(), text.size(), why)) {
    error = "cannot write " + path + " (" + why + ")";
    return false;
  }
  return true;
}

}  // namespace pf::app
