#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/Errors.h"
#include "app/Families.h"
#include "app/Platform.h"
#include "app/Runner.h"
#include "app/Window.h"
#ifdef __EMSCRIPTEN__
#include "app/WebPlatform.h"
#endif
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Escape.h"
#include "engine/MixerAudio.h"
#include "engine/RumbleHaptics.h"
#include "engine/SqlitePrefs.h"
#include "engine/Trace.h"
#include "game/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveNotice.h"

namespace pf::app {

namespace {

// The window's size and place are kept beside the stored preferences.
std::string windowStatePath() {
  std::string folder = dataFolder();
  return folder.empty() ? folder : folder + "window.json";
}

}  // namespace

// The game as a player gets it: real audio, rumble (or a phone's vibration),
// reachability and the browser, the stored preferences of the family it
// opens on, the home screen first.
int bootGame(const GameOptions& opt, std::ostream* trace, std::unique_ptr<Engine>& out) {
  Log::Level echo;
  if (!Log::parseLevel(opt.logLevel, echo)) {
    return printError("--log expects error, info or debug, got " + inQuotes(opt.logLevel), 2);
  }
  Log::setEcho(echo);
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) {
    return printError(err, 2);
  }
  if (!opt.pack.empty() && (!content->hasPack(opt.pack) || !content->hasScene(opt.pack, 0))) {
    return printError("unknown pack " + inQuotes(opt.pack), 2);
  }
  GameSettings::reset();
  if (!opt.settingsFile.empty() && !GameSettings::loadFile(opt.settingsFile, err)) {
    return printError(err, 2);
  }
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    Log::error(std::string("SDL could not start its audio or controllers: ") + SDL_GetError());

  auto eng = std::make_unique<Engine>();
  Trace::open(trace);
  Trace::setOrigin(0);
  auto fail = [&](const std::string& why) {
    Trace::open(nullptr);
    return printError(why, 2);
  };
  // Broken content is said before any store is made for it.
  auto validated = [&](const std::string& p) {
    try {
      content->validatePack(p);
    } catch (const ContentError& e) {
      fail(e.what());
      return false;
    }
    return true;
  };
  eng->setContent(content);

  // One store named with --prefs is one family's: the window stays on it.
  // Otherwise each family has its store in the data folder (or the folder
  // --prefs names), and the window opens on the family chosen last.
  std::string pack = opt.pack.empty() ? kFirstFamily : opt.pack, from = opt.pack.empty() ? "default" : "option";
  std::unique_ptr<Prefs> prefs;
  std::string note;
  if (!opt.prefsFile.empty() && !namesFolder(opt.prefsFile)) {
    if (!validated(pack)) return 2;
    prefs = openPrefsFile(opt.prefsFile, note, /*named=*/true);
    if (!prefs) return fail(note);
  } else {
    auto stores = familyStoresFor(opt.prefsFile);
#ifdef __EMSCRIPTEN__
    // The page keeps its files in memory and writes them back to the
    // browser's storage when asked: after each commit, and after a choice.
    stores->onOpen = [](Prefs& p) {
      if (auto* store = dynamic_cast<SqlitePrefs*>(&p)) store->setOnCommit(&requestSave);
    };
    stores->onRemember = [](const std::string& chosen) {
      requestSave();
      familyChosen(chosen);
    };
#endif
    if (opt.pack.empty()) pack = stores->opening(*content, from);
    if (!validated(pack)) return 2;
    prefs = stores->take(pack, note);
    if (!prefs) return fail(note);
    eng->setPackStores(std::move(stores));
  }
  eng->pack = pack;
  Trace::emit("pack", {{"pack", pack}, {"from", from}});
#ifdef __EMSCRIPTEN__
  eng->setApp(std::make_unique<BrowserAppServices>());
  eng->setAudio(std::make_unique<MixerAudio>(*content));
  eng->setHaptics(std::make_unique<BrowserHaptics>());
#else
  eng->setApp(std::make_unique<SystemAppServices>());
  eng->setAudio(std::make_unique<MixerAudio>(*content));
  eng->setHaptics(std::make_unique<RumbleHaptics>());
#endif
  eng->setPrefs(std::move(prefs));
  if (!configureAdsJson(*eng, GameSettings::get().ads, err)) return fail(err);
  try {
    eng->loadSceneNow(0);
  } catch (const ContentError& e) {
    return fail(e.what());
  }
  SaveNotice::install(*eng);
  out = std::move(eng);
  return 0;
}

int runGame(const GameOptions& opt) {
  // The same trace as a headless run's, from the moment the home screen loads.
  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (opt.traceFile == "-") {
    trace = &std::cout;
  } else if (!opt.traceFile.empty()) {
    traceFile.open(opt.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      return printError("cannot write the trace to " + inQuotes(opt.traceFile), 2);
    }
    trace = &traceFile;
  }
  int rc = 0;
  {
    std::unique_ptr<Engine> eng;
    rc = bootGame(opt, trace, eng);
    if (rc == 0) {
      WindowOptions wopt;
      wopt.debugDraw = opt.debugDraw;
      wopt.stateFile = windowStatePath();
      wopt.frames = opt.frames;
      wopt.report = opt.report;
      rc = runWindow(wopt);
      Trace::emit("end", {{"outcome", GameManager::outcome()},
                          {"LevelNo", eng->prefs().getInt("LevelNo")},
                          {"Coins", eng->prefs().getInt("Coins")}});
      Trace::flush();
      Trace::open(nullptr);
      if (traceFile.is_open()) traceFile.close();
      // Said here for a trace file; the command line says it for standard output.
      if (trace && trace != &std::cout && traceFile.fail() && rc == 0)
        rc = printError("could not write the whole trace to " + inQuotes(opt.traceFile) + " (" + std::strerror(errno) + ")",
                        1);
    }
  }  // the audio closes before SDL does
  SDL_Quit();
  return rc;
}

}  // namespace pf::app
