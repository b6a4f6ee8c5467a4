/*
 * Turns landing, blast and pin flags into the level's outcomes. The blast rows tie VillanDie and
 * LankoDie to the shared pos, from which update places the explosion. pinRule can fail the level
 * outright or also release the villain, whose run update then moves frame by frame.
 */
#include "game/levels/hero/Lv3.h"

#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv3::onStart() { startLevel("Lv3", {.lanko = &LankoDie, .villan = &VillanDie}); }

void Lv3::update() {
  once(looponce, LankoDie && !cleared(), [&] {
    fail();
    bombed(Lanko, pos + Vec3(0, -0.3f, 0));
  });
  once(looponce2, VillanDie && !cleared(), [&] { blownUp(Villan, pos + Vec3(0, 1.5f, 0)); });
  // The villain, let through while the bomb still hangs, runs at Rumo.
  if (VillanWalk && !cleared() && Villan.alive())
    threatWalk({Villan.get(), Target.get(), 1.5f, kRight}, dt(), looponce3, [&] {
      villanStrikes(Rumo);
      after(0.3, &Lv3::RumoDeathWait);
    }, looponce4, [&] {
      fail();
      play(Villan, "Run");
      play(Lanko, "Angry");
      dropCollider(Villan.obj);
    });
  // The walk waits until the bomb has gone off as well.
  goalWalk(Lanko, kRight, pin1 && pin2 && pin3 && !Villan && !failed() && !exists("Bomd") && LankoBase, looponc6,
           looponce5);
}

void Lv3::RumoDeathWait() { play(Rumo, "Death"); }

// Pin 1 before pin 2 fails at once. Pin 3 fails only as the first pull, and that also sets the
// villain running; after pin 1 or pin 2 it has no penalty.
void Lv3::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2) fail(); break;
    case 3: if (!pin1 && !pin2) failWith(VillanWalk); break;
  }
}

Lv3::Lv3() {
  recordPins({&pin1, &pin2, &pin3});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}};
  static const Blast blasts[] = {{"Villan", &VillanDie, &pos}, {"Lanko", &LankoDie, &pos}};
  declare(landings);
  declare(blasts);
}

PF_COMPONENT(Lv3);

}  // namespace pf
