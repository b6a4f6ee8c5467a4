/*
 * Clears the level when Rumo lands while neither hero is hit, and plays a burn for whichever hero
 * the lava flags.
 */
#include "game/levels/hero/Lv16.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv16::onStart() { startLevel("Lv16"); }

void Lv16::update() {
  burnt(looponce, RumoDie, Rumo);
  burnt(looponce2, LankoDie, Lanko);
  directClear(looponce3, RumoBase && !Lanko.hit() && !Rumo.hit());
}

void Lv16::pinRule(int pin, Component& tapPin) {
  if (pin == 2) bubbleLava(tapPin, 0.1);
}

Lv16::Lv16() {
  // The null entry holds the place of pin 1, which has no flag here.
  recordPins({nullptr, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv16);

}  // namespace pf
