#include "game/levels/hero/Lv20.h"

#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv20::onStart() { startLevel("Lv20", {.lanko = &LankoDie}); }

void Lv20::update() {
  // The crocodile turns round and bites Lanko; Lanko stays where it is.
  once(looponce, CrocoAttack && !cleared(), [&] {
    dropBody(Lanko.obj);
    dropCollider(Lanko.obj);
    after(0.5, &Lv20::WaitRoted);
    after(0.8, &Lv20::WaitAttack);
  });
  burnt(looponce2, RumoDie && !cleared(), Rumo);
  // Lanko walks left to Rumo; the clear waits until it is also down on its
  // base, however early it arrives.
  goalWalk(Lanko, kLeft, RumoBase && pin2 && pin3 && pin4 && !pin1 && !failed(), looponce3, looponce4, LankoBase);
}

void Lv20::WaitRoted() {
  if (Crocodile) Crocodile->setLocalScale({-0.55f, 0.55f});
}

void Lv20::WaitAttack() {
  play(Crocodile, "Attack");
  after(0.5, &Lv20::LankoDieCroco);
  idleLater(Crocodile);
}

void Lv20::LankoDieCroco() {
  slain(Lanko);
  idleLater(Crocodile);
}

void Lv20::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && pin4 && exists("Crocodile")) failWith(CrocoAttack); break;
    case 3: bubbleLava(tapPin, 0.5); break;
    case 4:
      if (!pin2 && pin1 && exists("Crocodile")) failWith(CrocoAttack);
      bubble(tapPin, 0.5);
      break;
  }
}

Lv20::Lv20() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}, {"Rumo", &RumoBase, 0}};
  static const Burns burns{.rumoDie = &RumoDie};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv20);

}  // namespace pf
