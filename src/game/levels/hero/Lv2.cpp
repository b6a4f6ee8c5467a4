#include "game/levels/hero/Lv2.h"

#include "game/mechanics/Contacts.h"
#include "game/mechanics/Kg.h"

namespace pf {

void Lv2::onStart() { startLevel("Lv2"); }

void Lv2::update() {
  if (!pin1 && pin2 && !cleared()) dogRunsAt(Rumo, Target, kLeft);
  if (!pin1 && pin3 && !cleared() && !DogHit && !Dog.hit()) {
    if (Dog) Dog->setLocalScale({-0.6f, 0.6f});
    dogRunsAt(Lanko, Target2, kRight);
  }
  if (!pin1) return;
  once(looponce3, DogHit, [&] { weightKillsDog(false); });
  // Lanko crosses over to Rumo once the dog is gone and both gates are open.
  goalWalk(Lanko, kLeft, pin2 && pin3 && !Dog && !failed(), looponce, looponce4);
}

// Let out before the weight has come down, the dog runs at one hero and
// bites while the other looks on. The two runs share their guards: the
// pull that starts one fails the level, so no other pull follows.
void Lv2::dogRunsAt(const Actor& victim, const ObjRef& to, bool right) {
  threatWalk({Dog.get(), to.get(), 1.5f, right}, dt(), looponce, [&] { dogBites(victim); }, looponce2, [&] {
    fail();
    play(Dog, "walk");
    play(partner(victim), "Angry");
    dropCollider(Dog.obj);
  });
}

// Pin 2 or 3 before pin 1 lets the dog out between the heroes.
void Lv2::pinRule(int pin, Component& tapPin) {
  if ((pin == 2 || pin == 3) && !pin1 && exists("Dog")) fail();
}

Lv2::Lv2() {
  recordPins({&pin1, &pin2, &pin3});
  static const Crush crushes[] = {{"Dog", &DogHit}};
  declare(crushes);
}

PF_COMPONENT(Lv2);

}  // namespace pf
