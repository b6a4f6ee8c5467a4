/*
 * Lanko's fate decides the level: caught by the living villain he is struck and the level fails,
 * while his landing flag clears it.
 */
#include "game/levels/hero/Lv8.h"

#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/VillanAttack.h"

namespace pf {

void Lv8::onStart() { startLevel("Lv8", {.lanko = &LankoDie, .villan = &VillanDie}); }

void Lv8::update() {
  once(looponce, Villattack && !ended() && Villan.alive(), [&] {
    fail();
    villanStrikes(Lanko);
    // The strike plays at once and Lanko's death clip follows 0.3 s later.
    after(0.3, &Lv8::RumoDeathWait);
    play(Rumo, "Angry");
  });
  directClear(looponce2, LankoBase);
}

// The villain's victim in this level is Lanko.
void Lv8::RumoDeathWait() { play(Lanko, "Death"); }

Lv8::Lv8() {
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}};
  static const Catch catches[] = {{"Lanko", &Villattack, Catch::PinnedDown}};
  declare(landings);
  declare(catches);
}

PF_COMPONENT(Lv8);

}  // namespace pf
