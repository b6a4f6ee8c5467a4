#include "game/levels/hero/Lv28.h"

#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv28::onStart() { startLevel("Lv28", {.lanko = &LankoDie, .villan = &VillanDie}); }

void Lv28::update() {
  // Pin 1 first: the dog is let out right next to Rumo.
  once(looponce, DogAttack && !cleared() && pin1, [&] {
    dropPhysics(Dog.obj);
    after(0.3, &Lv28::RumoDethWait);
  });
  // Pin 2 first: the dog drops to the floor and runs left to Lanko.
  if (pin2 && Dogwalk && DogBase && !cleared() && !pin3)
    threatWalk({Dog.get(), Target.get(), 1.7f, kLeft}, dt(), looponce2, [&] { dogBites(Lanko); }, looponce3, [&] {
      fail();
      play(Dog, "walk");
      play(Rumo, "Angry");
    });
  // Pin 3 first: the dog goes for the villain instead.
  if (Dogwalk && !cleared() && pin3) {
    dropPhysics(Dog.obj);
    threatWalk({Dog.get(), Target2.get(), 1.7f, kLeft}, dt(), looponce4, [&] {
      play(Dog, "attack");
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      die(Villan);
      idleLater(Dog);
      gone(Villan, 1.0);
    }, looponce5, [&] { play(Dog, "walk"); });
  }
  // Every pin out and the villain gone: Rumo walks left to Lanko.
  goalWalk(Rumo, kLeft, RumoBase && !Villan && pin1 && pin2 && pin3 && !failed(), looponce6, looponce7);
}

void Lv28::RumoDethWait() { dogBites(Rumo, kPartnerAngers); }

void Lv28::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && !pin3) failWith(DogAttack); break;
    case 2: if (!pin1 && !pin3) failWith(Dogwalk); break;
    case 3:
      // The dog is let loose, but whether it reaches anyone is the level's call.
      if (!pin1 && !pin2) Dogwalk = true;
      break;
  }
}

Lv28::Lv28() {
  recordPins({&pin1, &pin2, &pin3});
  static const Landing landings[] = {{"Rumo", &RumoBase, kNever}, {"Dog", &DogBase, 0.3}};
  declare(landings);
}

PF_COMPONENT(Lv28);

}  // namespace pf
