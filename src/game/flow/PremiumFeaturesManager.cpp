#include "game/flow/PremiumFeaturesManager.h"

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace pf {

AudioSource* PremiumFeaturesManager::musicSource() {
  PremiumFeaturesManager* p = Instance();
  if (!p) return nullptr;
  GameObject* carrier = p->gameObject()->child(0);
  return carrier ? carrier->getComponent<AudioSource>() : nullptr;
}

void PremiumFeaturesManager::onCreate() {
  // Runs in every copy, before the duplicate test; only the very first start
  // of the game finds no marker.
  Prefs& p = engine().prefs();
  if (p.getInt("ABC") == 0) {
    p.setInt("LevelNo", 1);
    p.setInt("ABC", 1);
  }
  // Every return to the home screen makes a copy; the first one keeps the
  // music going without a break.
  if (Instance()) {
    engine().destroy(gameObject());
    return;
  }
  setInstance(this);
  engine().keepAcrossLoads(gameObject());
}

PF_COMPONENT(PremiumFeaturesManager);

}  // namespace pf
