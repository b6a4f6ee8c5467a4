#include <SDL.h>

#include "app/Errors.h"
#include "app/Platform.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Escape.h"
#include "engine/MixerAudio.h"
#include "engine/RumbleHaptics.h"
#include "engine/SqlitePrefs.h"
#include "engine/Trace.h"
#include "game/GameSettings.h"
#include "game/flow/SaveNotice.h"

namespace pf::app {

// The game as a player gets it: real audio, rumble, reachability and the
// browser, the stored preferences of the pack, the home screen first.
int runGame(const std::string& pack, const std::string& prefsFile, const std::string& contentDir,
            const std::string& settingsFile) {
  Log::setEcho(true);
  std::string err;
  auto content = loadContent(contentDir, err);
  if (!content) return printError(err, 2);
  if (!content->hasPack(pack) || !content->hasScene(pack, 0)) return printError("unknown pack " + inQuotes(pack), 2);
  try {
    content->validatePack(pack);
  } catch (const ContentError& e) {
    return printError(e.what(), 2);
  }
  GameSettings::reset();
  if (!settingsFile.empty() && !GameSettings::loadFile(settingsFile, err)) return printError(err, 2);
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    Log::error(std::string("SDL could not start its audio or controllers: ") + SDL_GetError());

  int rc = 0;
  {
  Engine eng;
  eng.setContent(content);
  eng.pack = pack;
  eng.setApp(std::make_unique<SystemAppServices>());
  eng.setAudio(std::make_unique<MixerAudio>(*content));
  eng.setHaptics(std::make_unique<RumbleHaptics>());
  std::string note;
  auto prefs = openPrefsFile(prefsFile.empty() ? defaultPrefsPath(pack) : prefsFile, note, !prefsFile.empty());
  if (!prefs) return printError(note, 2);
  eng.setPrefs(std::move(prefs));
  if (!configureAdsJson(eng, GameSettings::get().ads, err)) return printError(err, 2);
  try {
    eng.loadSceneNow(0);
  } catch (const ContentError& e) {
    return printError(e.what(), 2);
  }
  SaveNotice::install(eng);
  rc = runWindow(WindowOptions{});
  }  // the audio closes before SDL does
  SDL_Quit();
  return rc;
}

}  // namespace pf::app
