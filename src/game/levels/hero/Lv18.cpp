/*
 * Turns the order of the pin pulls into an attack on Lanko, an attack on Rumo or a clear. pinRule
 * raises a villain flag, update picks it up, and delayed steps carry the attack through to the
 * victim's death clip.
 */
#include "game/levels/hero/Lv18.h"

#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv18::onStart() { startLevel("Lv18", {.lanko = &LankoDie, .villan = &VillanDie}); }

void Lv18::update() {
  // Where the villain strikes Rumo from, and how soon, depends on which pin
  // opened its way; the three pin patterns exclude each other.
  once(looponce, VillanAttack && !pin1 && !pin2 && !pin4 && pin3, [&] { strikeAfter(0.3); });
  once(looponce2, VillanAttack && !pin1 && !pin2 && !pin3 && pin4, [&] { strikeAfter(1.0); });
  once(looponce3, VillanAttack && pin1 && pin3 && !pin2 && !pin4, [&] { strikeAfter(0.5); });
  // Let out through pin 2, the villain runs left to Lanko.
  if (VillanWalk && !cleared())
    threatWalk({Villan.get(), Target.get(), 1.5f, kLeft}, dt(), looponce4, [&] {
      play(Villan, "Attack");
      failSequence();
      idleLater(Villan);
      after(0.3, &Lv18::LankoDeathWait);
    }, looponce5, [&] {
      fail();
      play(Villan, "Run");
      play(Rumo, "Angry");
      dropPhysics(Villan.obj);
    });
  // Pin 3 is not required: pulls 1, 2, 4 are enough once both heroes have landed.
  directClear(looponc6, pin1 && pin2 && pin4 && RumoBase && LankoBase);
}

void Lv18::strikeAfter(double delay) {
  dropPhysics(Villan.obj);
  after(delay, &Lv18::WaitAttack);
}

// The death follows half a second after the attack clip, so the shortest delay gives 0.3 + 0.5 =
// 0.8 seconds from the flag.
void Lv18::WaitAttack() {
  play(Villan, "Attack");
  failSequence();
  idleLater(Villan);
  after(0.5, &Lv18::RumoDeathWait);
}

void Lv18::RumoDeathWait() {
  sound(&SoundManager::OnMan);
  Rumo.mark();
  play(Rumo, "Death");
  play(Lanko, "Angry");
}

void Lv18::LankoDeathWait() {
  sound(&SoundManager::OnMan);
  Lanko.mark();
  play(Lanko, "Death");
}

void Lv18::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: if (!pin1 && !pin3 && !pin4) failWith(VillanWalk); break;
    // Pin 3 pulled first gives the 0.3 second strike in update; pulled after pin 1 it gives the
    // 0.5 second one.
    case 3: if (!pin2 && !pin4) failWith(VillanAttack); break;
    case 4: if (!pin1 && !pin2 && !pin3) failWith(VillanAttack); break;
  }
}

Lv18::Lv18() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.3}, {"Rumo", &RumoBase, 0.3}};
  declare(landings);
}

PF_COMPONENT(Lv18);

}  // namespace pf
