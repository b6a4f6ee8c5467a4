/*
 * Plays burns for both heroes, a crocodile attack on Rumo, and Lanko's walk once lava and
 * crocodile are gone. Pin 1 can raise the attack flag, which update turns into a chain of delayed
 * steps.
 */
#include "game/levels/hero/Lv25.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv25::onStart() { startLevel("Lv25", {.lanko = &LankoDie}); }

void Lv25::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo, {.dropsPhysics = true});
  burnt(looponce2, LankoDie && !cleared(), Lanko, {.dropsPhysics = true});
  // Let loose while Rumo is in reach, the crocodile snaps at him where it lies.
  once(looponce3, CrocoAttack && !cleared(), [&] {
    dropCollider(Crocodile.obj);
    after(0.5, &Lv25::WaitAttack);
  });
  // Lava gone and the crocodile burnt away: Lanko walks right to Rumo.
  goalWalk(Lanko, kRight, RumoBase && !lavaLeft() && !Crocodile && !failed(), looponce7, looponc6);
}

// The bite lands 0.5 + 0.5 = 1 second after update sees the flag.
void Lv25::WaitAttack() {
  play(Crocodile, "Attack");
  after(0.5, &Lv25::RumoDieCroco);
  idleLater(Crocodile);
}

void Lv25::RumoDieCroco() {
  slain(Rumo);
  idleLater(Crocodile);
}

void Lv25::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1:
      // Pulls 2, 3, 1 set off the attack; 3, 1 do not, because pin 2 is still in.
      if (exists("Crocodile") && ((!pin3 && !pin4) || (pin2 && pin3) || (pin2 && pin4))) failWith(CrocoAttack);
      break;
    case 2: bubble(tapPin, 0.2); break;
    // Whichever of pins 3 and 4 goes first bubbles the lava; the second finds the other's flag
    // set.
    case 3: if (!pin4) bubbleLava(tapPin, 0.1); break;
    case 4: if (!pin3) bubbleLava(tapPin, 0.1); break;
  }
}

Lv25::Lv25() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2,
                           .threat = kLavaBurnsCroco};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv25);

}  // namespace pf
