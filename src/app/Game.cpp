#include <SDL.h>

#include <iostream>

#include "app/Platform.h"
#include "app/Runner.h"
#include "app/Window.h"
#ifdef __EMSCRIPTEN__
#include "app/WebPlatform.h"
#endif
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/MixerAudio.h"
#include "engine/RumbleHaptics.h"
#include "engine/SqlitePrefs.h"
#include "engine/Trace.h"
#include "game/GameSettings.h"

namespace pf::app {

// The game as a player gets it: real audio, rumble, reachability and the
// browser, the stored preferences of the pack, the home screen first.
int bootGame(const GameArgs& args, std::unique_ptr<Engine>& out) {
  Log::setEcho(true);
  std::string err;
  auto content = loadContent(args.contentDir, err);
  if (!content) {
    std::cerr << "pinfold: " << err << "\n";
    return 2;
  }
  if (!content->hasPack(args.pack) || !content->hasScene(args.pack, 0)) {
    std::cerr << "pinfold: unknown pack \"" << args.pack << "\"\n";
    return 2;
  }
  try {
    content->validatePack(args.pack);
  } catch (const ContentError& e) {
    std::cerr << "pinfold: " << e.what() << "\n";
    return 2;
  }
  GameSettings::reset();
  if (!args.settingsFile.empty() && !GameSettings::loadFile(args.settingsFile, err)) {
    std::cerr << "pinfold: " << err << "\n";
    return 2;
  }
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    Log::error(std::string("SDL could not start its audio or controllers: ") + SDL_GetError());

  auto eng = std::make_unique<Engine>();
  eng->setContent(content);
  eng->pack = args.pack;
#ifdef __EMSCRIPTEN__
  eng->setApp(std::make_unique<BrowserAppServices>());
  eng->setAudio(std::make_unique<MixerAudio>(*content));
  eng->setHaptics(std::make_unique<BrowserHaptics>());
#else
  eng->setApp(std::make_unique<SystemAppServices>());
  eng->setAudio(std::make_unique<MixerAudio>(*content));
  eng->setHaptics(std::make_unique<RumbleHaptics>());
#endif
  std::string note;
  auto prefs = openPrefsFile(args.prefsFile.empty() ? defaultPrefsPath(args.pack) : args.prefsFile, note);
  if (prefs) eng->setPrefs(std::move(prefs));
  else Log::error(note + "; progress will not be kept this time");
  if (!configureAdsJson(*eng, GameSettings::get().ads, err)) {
    std::cerr << "pinfold: " << err << "\n";
    return 2;
  }
  try {
    eng->loadSceneNow(0);
  } catch (const ContentError& e) {
    std::cerr << "pinfold: " << e.what() << "\n";
    return 2;
  }
  out = std::move(eng);
  return 0;
}

int runGame(const GameArgs& args) {
  int rc = 0;
  {
    std::unique_ptr<Engine> eng;
    rc = bootGame(args, eng);
    if (rc == 0) rc = runWindow(WindowOptions{});
  }  // the audio closes before SDL does
  SDL_Quit();
  return rc;
}

}  // namespace pf::app
