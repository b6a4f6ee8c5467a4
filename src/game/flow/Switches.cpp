#include "game/flow/Switches.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/flow/PremiumFeaturesManager.h"

namespace pf::switches {

void toggle(const char* key) {
  Prefs& p = engine().prefs();
  p.setInt(key, p.getInt(key) != 1 ? 1 : 0);
}

void show(const ObjRef& button, const char* key, const SpriteName& on, const SpriteName& off) {
  if (!button) return;
  auto* img = button->getComponent<Image>();
  if (!img) return;
  img->setSprite(engine().prefs().getInt(key) == 1 ? on.name : off.name);
}

void applyMusicVolume() {
  // The music plays on the carrier that survives scene loads, so every
  // scene after this one keeps the volume chosen here.
  AudioSource* music = PremiumFeaturesManager::musicSource();
  if (music) music->setVolume(engine().prefs().getInt("Music") == 1 ? 0.5f : 0.f);
}

}  // namespace pf::switches
