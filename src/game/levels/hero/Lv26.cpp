/*
 * Ends the level on one of three flags: a burn on Rumo, a burn on Lanko, or Rumo's landing, which
 * clears without a walk.
 */
#include "game/levels/hero/Lv26.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv26::onStart() { startLevel("Lv26", {.rumo = &RumoDie, .lanko = &LankoDie}); }

void Lv26::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo, {.partnerAngry = false});
  burnt(looponce2, LankoDie && !cleared(), Lanko, {.partnerAngry = false});
  // Rumo down on his base without a burn.
  directClear(looponce3, RumoBase && !Rumo.hit());
}

void Lv26::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubble(tapPin, 0.2); break;
    // Pins 3 and 4 bubble only while the other is still in and pin 2 is out: the order 2, 3, 4
    // bubbles at 2 and 3 but not at 4.
    case 3: if (pin2 && !pin4) bubble(tapPin, 0.2); break;
    case 4: if (pin2 && !pin3) bubble(tapPin, 0.2); break;
  }
}

Lv26::Lv26() {
  recordPins({nullptr, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv26);

}  // namespace pf
