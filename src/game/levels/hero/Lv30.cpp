#include "game/levels/hero/Lv30.h"

#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv30::onStart() { startLevel("Lv30", {.rumo = &RumoDie, .dog = &DogDie, .croco = &CrocoDie}); }

void Lv30::update() {
  // A bomb got the dog.
  once(looponce, DogDie && Dog, [&] {
    dropPhysics(Dog.obj);
    play(Dog, "Death");
    sound(&SoundManager::OnDogDeth);
    restartExp(pos + Vec3{0, 0.5f, 0});
    Dog.mark();
    gone(Dog, 1.0);
  });
  // Pin 4 lets the crocodile out: it walks right toward the bombs' drop and
  // never bites on the way.
  if (pin4 && Crocodile) {
    if (!CrocoDie) walkStep({Crocodile.get(), Target.get(), 1.5f, kRight}, dt());
    once(looponce3, CrocoDie, [&] {
      play(Crocodile, "Death");
      restartExp(pos);
      Crocodile.mark();
      gone(Crocodile, 1.0);
    });
    once(looponce2, true, [&] { play(Crocodile, "Walk"); });
  }
  // Pin 2 too early: the dog runs left to Rumo and bites on arrival.
  if (DogWalk && !cleared() && Dog.alive()) {
    dropPhysics(Dog.obj);
    threatWalk({Dog.get(), Target2.get(), 1.8f, kLeft}, dt(), looponce4, [&] { RumoDethWait(); }, looponce5,
               [&] { play(Dog, "walk"); });
  }
  // Pin 3 too early: the dog turns on Lanko beside it.
  once(looponce6, DogAttack && !cleared(), [&] { after(0.5, &Lv30::LankoDeathWait); });
  // Both threats blown up: Rumo walks right to Lanko.
  goalWalk(Rumo, kRight, RumoBase && !Crocodile && !Dog && !failed(), looponce7, looponce8);
  // The last pins pulled with the crocodile still penned next to Rumo.
  once(looponce9, CrocoAttack && Crocodile && !cleared() && !pin4, [&] {
    after(0.5, &Lv30::RumoDieCroco);
    dropCollider(Crocodile.obj);
  });
}

// A second blast reuses the one explosion: off and on again starts it over.
void Lv30::restartExp(Vec3 at) {
  sound(&SoundManager::OnExp);
  if (!Exp) return;
  Exp->setActive(false);
  Exp->setActive(true);
  Exp->setPosition({at.x, at.y, Exp->position().z});
}

void Lv30::RumoDethWait() { dogBites(Rumo, kPartnerAngers); }
void Lv30::LankoDeathWait() { dogBites(Lanko, kPartnerAngers); }

void Lv30::RumoDieCroco() {
  play(Crocodile, "Attack");
  slain(Rumo);
  idleLater(Crocodile);
}

void Lv30::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2:
      if (!pin3 && !pin1) failWith(DogWalk);
      if (pin3 && pin1 && !pin4) failWith(CrocoAttack);
      break;
    case 3:
      if (!pin2 && !pin1) failWith(DogAttack);
      if (pin1 && pin2 && !pin4) failWith(CrocoAttack);
      break;
  }
}

Lv30::Lv30() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Blast blasts[] = {{"Dog", &DogDie, &pos}, {"Croco", &CrocoDie, &pos}};
  declare(landings);
  declare(blasts);
}

PF_COMPONENT(Lv30);

}  // namespace pf
