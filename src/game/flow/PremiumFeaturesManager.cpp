#include "game/flow/PremiumFeaturesManager.h"

#include "engine/Engine.h"

namespace pf {

void PremiumFeaturesManager::onCreate() {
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
