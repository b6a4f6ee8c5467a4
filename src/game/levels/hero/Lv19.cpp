#include "game/levels/hero/Lv19.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv19::onStart() { startLevel("Lv19"); }

void Lv19::update() {
  // Lava burns a hero by itself; the level follows with the fail sequence.
  burnt(looponce, RumoDie && !cleared(), Rumo);
  burnt(looponce2, LankoDie && !cleared(), Lanko);
  // Pin 2 pulled first: the dog walks across to Lanko and bites. Lanko
  // loses its physics so the dog's walk cannot push it away.
  if (Dogwalk && pin2)
    threatWalk({Dog.get(), Target.get(), 1.5f, kLeft}, dt(), looponce3, [&] { dogBites(Lanko); }, looponce4, [&] {
      fail();
      play(Dog, "walk");
      play(Rumo, "Angry");
      dropPhysics(Lanko.obj);
    });
  // The dog came down next to Rumo with his wall open.
  once(looponce5, DogAttack && !cleared() && !pin1 && pin4 && pin3 && Dog.alive(),
       [&] { after(0.5, &Lv19::RumoDethWait); });
  // The dog is gone: Lanko walks right and drops onto its base.
  if (LankoWalk && pin1 && pin3 && !Dog) {
    walkStep({Lanko.get(), Target2.get(), 1.5f, kRight}, dt());
    once(looponce6, true, [&] { play(Lanko, "walk"); });
    once(looponce7, LankoBase && RumoBase && !cleared(), [&] { clear(); });
  }
  // The dog is still down there: Lanko walks right into its reach.
  if (LankoWalk && !pin4 && !pin1 && pin3 && Dog && DogBase) {
    walkStep({Lanko.get(), Target2.get(), 1.5f, kRight}, dt());
    once(looponce8, true, [&] {
      play(Lanko, "walk");
      dropBody(Dog.obj, 0.3);
      dropCollider(Dog.obj, 0.3);
    });
    once(looponce9, LankoBase, [&] {
      if (Dog) Dog->setLocalScale({-0.6f, 0.6f});
      dogBites(Lanko, kPartnerAngers);
    });
  }
}

void Lv19::RumoDethWait() {
  dogBites(Rumo, kPartnerAngers);
  dropPhysics(Rumo.obj);
}

void Lv19::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: bubbleLava(tapPin, 0.1); break;
    case 2:
      if (pin1 && pin3 && !exists("Dog") && !failed()) LankoWalk = true;
      if (!pin1 && !pin3 && !pin4) failWith(Dogwalk);
      if (!pin1 && !pin4 && pin3 && exists("Dog") && !failed()) {
        LankoWalk = true;
        fail();
      }
      if (pin1 && !pin3) bubbleLava(tapPin, 0.1);
      break;
    case 3:
      if (pin1) bubbleLava(tapPin, 0.5);
      else if (pin4) failWith(DogAttack);
      break;
    case 4: if (!pin1 && pin3) failWith(DogAttack); break;
  }
}

// Lanko, down on his base, settles into his idle.
void Lv19::react(Reaction what, const Contact& c, Component& source) { play(Lanko, "Idle"); }

Lv19::Lv19() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{.tag = "Lanko", .base = &LankoBase, .pinDownAfter = 0, .tellsLevel = true},
                                     {"Rumo", &RumoBase, kNever},
                                     {"Dog", &DogBase, kNever}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2,
                           .threat = kLavaBurnsDog};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv19);

}  // namespace pf
