/*
 * Burn flags are handled in every frame, while the clear waits until no lava is left and both
 * landing flags are up.
 */
#include "game/levels/hero/Lv7.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv7::onStart() { startLevel("Lv7", {.rumo = &RumoDie, .lanko = &LankoDie}); }

void Lv7::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo);
  burnt(looponce2, LankoDie && !cleared(), Lanko);
  if (lavaLeft()) return;
  directClear(looponce3, RumoBase && LankoBase);
}

void Lv7::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    // The order of pins 3 and 4 sets the bubbles: 4 then 3 gives 0.8 and 0.5, while 3 then 4 gives
    // 0.3 and nothing for pin 4.
    case 3: bubbleLava(tapPin, pin4 ? 0.5 : 0.3); break;
    case 4: if (!pin3) bubble(tapPin, 0.8); break;
  }
}

Lv7::Lv7() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  // Both heroes share one cry.
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv7);

}  // namespace pf
