/*
 * Plays a burn for either hero the lava reaches, and otherwise holds Rumo back until the way to
 * Lanko is free. The pins only stir up bubbles here; no pull fails the level in pinRule.
 */
#include "game/levels/hero/Lv24.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv24::onStart() { startLevel("Lv24", {.rumo = &RumoDie, .lanko = &LankoDie}); }

void Lv24::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo, {.partnerAngry = false, .dropsPhysics = true});
  burnt(looponce2, LankoDie && !cleared(), Lanko, {.partnerAngry = false, .dropsPhysics = true});
  // Both down, Lanko's shelf opened and no lava left: Rumo walks right to him.
  goalWalk(Rumo, kRight, LankoBase && pin1 && RumoBase && !lavaLeft() && !failed(), looponce3, looponce4);
}

void Lv24::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubble(tapPin, 0.2); break;
    case 3: bubble(tapPin, 0.2); break;
    // Pulls 3 then 4 bubble twice, while 4 then 3 bubble only for pin 3.
    case 4: if (pin3) bubble(tapPin, 0.2); break;
  }
}

Lv24::Lv24() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}, {"Rumo", &RumoBase, kNever}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv24);

}  // namespace pf
