#include "game/levels/hero/Lv12.h"

#include "game/mechanics/Contacts.h"
#include "game/mechanics/Kg.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv12::onStart() { startLevel("Lv12", {.lanko = &LankoDie}); }

void Lv12::update() {
  // The weight crushes Rumo whenever it lands on him, even after the clear
  // was announced: the controller keeps the first outcome.
  once(looponce, RumoDie, [&] {
    slain(Rumo);
    sound(&SoundManager::OnStoneHit);
    showAt(StarParticals, pos + Vec3{0, 1.5f, 0});
  });
  once(looponce2, CorcoDie, [&] {
    die(Crocodile);
    sound(&SoundManager::OnStoneHit);
    showAt(StarParticals, pos + Vec3{0, 1.5f, 0});
    gone(Crocodile, 0.8);
  });
  // Let out too early, the crocodile walks to Rumo and bites.
  if (CrocoWalk && !cleared() && Crocodile.alive())
    threatWalk({Crocodile.get(), Target.get(), 1.5f, kLeft}, dt(), looponce3, [&] {
      play(Crocodile, "Attack");
      after(0.5, &Lv12::RumoDieCroco);
      idleLater(Crocodile);
    }, looponce4, [&] {
      fail();
      play(Crocodile, "Walk");
    });
  // Or it turns round and bites Lanko behind it.
  once(looponce5, CrocoAttack && !cleared(), [&] {
    dropCollider(Crocodile.obj);
    after(0.5, &Lv12::LankoDieCroco);
  });
  // With the crocodile crushed, Lanko walks over to Rumo.
  goalWalk(Lanko, kLeft, pin1 && pin2 && pin4 && !Crocodile && LankoBase, looponce7, looponc6);
}

void Lv12::RumoDieCroco() { slain(Rumo); }

void Lv12::LankoDieCroco() {
  if (Crocodile) Crocodile->setLocalScale({-0.55f, 0.55f});
  play(Crocodile, "Attack");
  slain(Lanko);
  idleLater(Crocodile);
}

void Lv12::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && !pin3 && !pin4 && existsUnhit("Crocodile")) failWith(CrocoAttack); break;
    case 3: if (!pin1 && !pin2 && !pin4) fail(); break;
    case 4: if (!pin1 && !pin2 && !pin3 && existsUnhit("Crocodile")) failWith(CrocoWalk); break;
  }
}

Lv12::Lv12() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}};
  static const Crush crushes[] = {{"Rumo", &RumoDie, &pos},
                                  {.tag = "Croco", .flag = &CorcoDie, .spot = &pos, .victimLosesCollider = true}};
  declare(landings);
  declare(crushes);
}

PF_COMPONENT(Lv12);

}  // namespace pf
