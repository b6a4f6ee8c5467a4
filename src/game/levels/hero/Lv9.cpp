/*
 * Checks both heroes for burns in every frame and, once the lava is gone, clears on Rumo's landing
 * with pins 1 to 3 out.
 */
#include "game/levels/hero/Lv9.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv9::onStart() { startLevel("Lv9", {.rumo = &RumoDie, .lanko = &LankoDie}); }

void Lv9::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo);
  burnt(looponce2, LankoDie && !cleared(), Lanko);
  if (lavaLeft()) return;
  // Neither pin 4 nor Lanko's landing is needed here.
  directClear(looponce3, RumoBase && pin1 && pin2 && pin3);
}

void Lv9::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    // Pin 1 bubbles for 1.2 if pin 4 is already out, otherwise for 0.6.
    case 1: bubble(tapPin, pin4 ? 1.2 : 0.6); break;
    case 3: if (!pin1) bubbleLava(tapPin, 0.1); break;
  }
}

Lv9::Lv9() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv9);

}  // namespace pf
