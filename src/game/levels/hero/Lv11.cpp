#include "game/levels/hero/Lv11.h"

#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv11::onStart() { startLevel("Lv11", {.rumo = &RumoDie, .dog = &DogDie}); }

void Lv11::update() {
  // Released early and landed, the dog bites Lanko where it stands.
  once(looponce, DogAttack && !cleared() && DogBase, [&] {
    dogBites(Lanko);
    play(Rumo, "Angry");
  });
  once(looponce2, DogDie && Dog, [&] {
    play(Dog, "Death");
    sound(&SoundManager::OnDogDeth);
    sound(&SoundManager::OnExp);
    showAt(Exp, pos + Vec3{0, 0.5f, 0});
    Dog.mark();
    gone(Dog, 1.0);
  });
  // The bomb caught Rumo. The failure shows through the fail sequence only:
  // no flag of its own is raised here.
  once(looponce3, RumoDie && !cleared(), [&] {
    play(Lanko, "Angry");
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnMan);
    showAt(Exp, pos);
    Rumo.mark();
    play(Rumo, "Death");
    failSequence();
  });
  directClear(looponce4, pin1 && pin2 && pin3 && !Dog && RumoBase);
}

void Lv11::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && !pin3) fail(); break;
    case 3: if (!pin1 && !pin2 && existsUnhit("Dog")) failWith(DogAttack); break;
  }
}

Lv11::Lv11() {
  recordPins({&pin1, &pin2, &pin3});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}, {"Dog", &DogBase, 0.5}};
  static const Blast blasts[] = {{"Dog", &DogDie, &pos}, {"Rumo", &RumoDie, &pos}};
  declare(landings);
  declare(blasts);
}

PF_COMPONENT(Lv11);

}  // namespace pf
