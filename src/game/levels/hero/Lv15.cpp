/*
 * Clears the level once Rumo lands on his base, and plays his burning if the lava's flag comes
 * before a clear.
 */
#include "game/levels/hero/Lv15.h"

#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv15::onStart() { startLevel("Lv15"); }

void Lv15::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo);
  directClear(looponce2, RumoBase);
}

Lv15::Lv15() {
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Burns burns{.rumoDie = &RumoDie};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv15);

}  // namespace pf
