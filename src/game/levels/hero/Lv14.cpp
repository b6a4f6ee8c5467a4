#include "game/levels/hero/Lv14.h"

#include "engine/Trace.h"
#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv14::onStart() { startLevel("Lv14", {.rumo = &RumoDie, .lanko = &LankoDie, .villan = &VillanDie}); }

void Lv14::update() {
  once(looponce, RumoDie && !cleared(), [&] { bombed(Rumo, pos + Vec3{-0.5f, 1.3f, 0}); });
  // Let out by pin 2, the villain runs left into the bomb.
  if (pin2 && !pin1) {
    Log::debug("walk");
    if (Villan) walkStep({Villan.get(), Target2.get(), 1.5f, kLeft}, dt());
    once(looponce2, VillanDie, [&] { blownUp(Villan, pos + Vec3{-0.5f, 0, 0}); });
    once(looponce3, true, [&] { play(Villan, "Run"); });
  }
  // The arrival shares its guard with Rumo's death: a clear that ran can no
  // longer be followed by that death reaction, and the reverse.
  goalWalk(Lanko, kRight, LankoBase && pin2 && pin1 && !Villan && !failed() && !Rumo.hit(), looponce, looponce4);
}

void Lv14::pinRule(int pin, Component& tapPin) {
  if (pin == 1) if (!pin2) fail();
}

Lv14::Lv14() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}};
  static const Blast blasts[] = {{"Villan", &VillanDie, &pos, Blast::LosesColliderThenBody},
                                 {"Rumo", &RumoDie, &pos, Blast::LosesCollider}};
  declare(landings);
  declare(blasts);
}

PF_COMPONENT(Lv14);

}  // namespace pf
