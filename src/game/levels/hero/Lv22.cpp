#include "game/levels/hero/Lv22.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv22::onStart() { startLevel("Lv22", {.rumo = &RumoDie, .lanko = &LankoDie}); }

void Lv22::update() {
  // The lava burns and fails by itself; the level only follows up.
  burnt(looponce, RumoDie && !cleared(), Rumo, {.partnerAngry = false, .dropsPhysics = true});
  burnt(looponce2, LankoDie && !cleared(), Lanko, {.partnerAngry = false, .dropsPhysics = true});
  // Both home, and the last of the lava cleared away.
  once(looponce3, RumoBase && LankoBase && !lavaLeft(), [&] { clear(); });
}

void Lv22::pinRule(int pin, Component& tapPin) {
  if (pin == 2) bubble(tapPin, 0.2);
}

Lv22::Lv22() {
  recordPins({nullptr, &pin2});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}, {"Rumo", &RumoBase, 0}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv22);

}  // namespace pf
