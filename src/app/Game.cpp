#include <SDL.h>

#include <fstream>
#include <iostream>

#include "app/Platform.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/MixerAudio.h"
#include "engine/RumbleHaptics.h"
#include "engine/SqlitePrefs.h"
#include "engine/Trace.h"
#include "game/GameSettings.h"
#include "game/flow/GameManager.h"

namespace pf::app {

namespace {

// The window's size and place are kept beside the stored preferences.
std::string windowStatePath() {
  char* folder = SDL_GetPrefPath("Pinfold", "Pinfold");
  if (!folder) return {};
  std::string path = std::string(folder) + "window.json";
  SDL_free(folder);
  return path;
}

}  // namespace

// The game as a player gets it: real audio, rumble, reachability and the
// browser, the stored preferences of the pack, the home screen first.
int runGame(const GameOptions& opt) {
  Log::Level echo;
  if (!Log::parseLevel(opt.logLevel, echo)) {
    std::cerr << "pinfold: --log expects error, info or debug, got \"" << opt.logLevel << "\"\n";
    return 2;
  }
  Log::setEcho(echo);
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) {
    std::cerr << "pinfold: " << err << "\n";
    return 2;
  }
  if (!content->hasPack(opt.pack) || !content->hasScene(opt.pack, 0)) {
    std::cerr << "pinfold: unknown pack \"" << opt.pack << "\"\n";
    return 2;
  }
  try {
    content->validatePack(opt.pack);
  } catch (const ContentError& e) {
    std::cerr << "pinfold: " << e.what() << "\n";
    return 2;
  }
  GameSettings::reset();
  if (!opt.settingsFile.empty() && !GameSettings::loadFile(opt.settingsFile, err)) {
    std::cerr << "pinfold: " << err << "\n";
    return 2;
  }
  // The same trace as a headless run's, from the moment the home screen loads.
  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (opt.traceFile == "-") {
    trace = &std::cout;
  } else if (!opt.traceFile.empty()) {
    traceFile.open(opt.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "pinfold: cannot write the trace to \"" << opt.traceFile << "\"\n";
      return 2;
    }
    trace = &traceFile;
  }
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    Log::error(std::string("SDL could not start its audio or controllers: ") + SDL_GetError());

  int rc = 0;
  {
  Engine eng;
  Trace::open(trace);
  Trace::setOrigin(0);
  eng.setContent(content);
  eng.pack = opt.pack;
  eng.setApp(std::make_unique<SystemAppServices>());
  eng.setAudio(std::make_unique<MixerAudio>(*content));
  eng.setHaptics(std::make_unique<RumbleHaptics>());
  std::string note;
  auto prefs = openPrefsFile(opt.prefsFile.empty() ? defaultPrefsPath(opt.pack) : opt.prefsFile, note);
  if (prefs) eng.setPrefs(std::move(prefs));
  else Log::error(note + "; progress will not be kept this time");
  if (!configureAdsJson(eng, GameSettings::get().ads, err)) {
    std::cerr << "pinfold: " << err << "\n";
    Trace::open(nullptr);
    return 2;
  }
  try {
    eng.loadSceneNow(0);
  } catch (const ContentError& e) {
    std::cerr << "pinfold: " << e.what() << "\n";
    Trace::open(nullptr);
    return 2;
  }
  WindowOptions wopt;
  wopt.debugDraw = opt.debugDraw;
  wopt.stateFile = windowStatePath();
  rc = runWindow(wopt);
  Trace::emit("end", {{"outcome", GameManager::outcome()},
                      {"LevelNo", eng.prefs().getInt("LevelNo")},
                      {"Coins", eng.prefs().getInt("Coins")}});
  Trace::flush();
  Trace::open(nullptr);
  }  // the audio closes before SDL does
  SDL_Quit();
  return rc;
}

}  // namespace pf::app
