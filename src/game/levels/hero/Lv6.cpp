#include "game/levels/hero/Lv6.h"

#include "game/mechanics/Contacts.h"
#include "game/mechanics/Kg.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv6::onStart() { startLevel("Lv6"); }

void Lv6::update() {
  once(looponce, pin1 && DogHit, [&] { weightKillsDog(true); });
  // Let out with Rumo still beside it, the dog bites him where he stands.
  once(looponce2, !pin1 && !pin4 && DogAttack && !Dog.hit(), [&] {
    dropCollider(Dog.obj);
    after(0.8, &Lv6::RumoDethWait);
  });
  // Let out after Lanko has come down, it runs right to Lanko. The pin rule
  // that released it has already failed the level.
  if (LankoBase && !pin1 && !pin2 && pin4 && DogAttack && !Dog.hit())
    threatWalk({Dog.get(), Target.get(), 1.5f, kRight}, dt(), looponce3, [&] { dogBites(Lanko); }, looponce4, [&] {
      play(Dog, "walk");
      play(Rumo, "Angry");
      dropCollider(Dog.obj);
    });
  goalWalk(Rumo, kRight, pin1 && pin2 && pin3 && pin4 && !Dog && RumoBase && Lanko && !failed() && LankoBase,
           looponce6, looponce5);
}

void Lv6::RumoDethWait() { dogBites(Rumo, kPartnerAngers); }

void Lv6::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: if (!pin1 && !pin4 && exists("Dog")) failWith(DogAttack); break;
    case 3: if (!pin1 && !pin2 && pin4 && exists("Dog")) failWith(DogAttack); break;
    case 4: if (!pin1 && !pin2 && pin3 && exists("Dog")) failWith(DogAttack); break;
  }
}

Lv6::Lv6() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  static const Crush crushes[] = {{"Dog", &DogHit}};
  declare(landings);
  declare(crushes);
}

PF_COMPONENT(Lv6);

}  // namespace pf
