#include "game/levels/hero/Lv29.h"

#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv29::onStart() { startLevel("Lv29", {.lanko = &LankoDie, .villan = &VillanDie}); }

void Lv29::update() {
  // Pin 1 first: the villain's way to Rumo is open and he strikes.
  once(looponce, VillanAttack && !cleared(), [&] {
    dropPhysics(Villan.obj);
    failSequence();
    idleLater(Villan);
    after(0.3, &Lv29::RumoDeathWait);
  });
  // Pin 2 first: the villain runs left, over the blade, and dies at the end.
  if (VillanWalk && pin2 && !pin1 && Villan)
    threatWalk({Villan.get(), Target.get(), 1.8f, kLeft}, dt(), looponce2, [&] {
      die(Villan);
      sound(&SoundManager::OnMan);
      gone(Villan, 0.8);
    }, looponce3, [&] { play(Villan, "Run"); });
  // Both pins out, the villain gone: Rumo walks left to Lanko.
  goalWalk(Rumo, kLeft, RumoBase && pin1 && pin2 && !Villan && !failed(), looponce4, looponce5);
}

void Lv29::RumoDeathWait() {
  play(Villan, "Attack");
  sound(&SoundManager::OnMan);
  die(Rumo);
}

void Lv29::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2) failWith(VillanAttack); break;
    case 2: if (!pin1) VillanWalk = true; break;
  }
}

// Every stone that touches the blade lights the stars again.
void Lv29::react(Reaction what, const Contact& c, Component& source) { showStars(); }

Lv29::Lv29() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Cut cuts[] = {{"Villan", &VillanDie}, stoneOnBlade(StoneBase)};
  declare(landings);
  declare(cuts);
}

PF_COMPONENT(Lv29);

}  // namespace pf
