/*
 * Settles the level from flags raised by lava, the villain's reach and the landings. Burns are
 * checked first, then the villain's strike, then the clear, which needs every pin out, no villain,
 * no lava and both heroes down. Strike and clear each run once and finish through a delayed call.
 */
#include "game/levels/hero/Lv5.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"
#include "game/mechanics/VillanAttack.h"

namespace pf {

void Lv5::onStart() { startLevel("Lv5", {.lanko = &LankoDie, .villan = &VillanDie}); }

void Lv5::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo);
  burnt(looponce2, LankoDie && !cleared(), Lanko);
  // Lanko dropped into the villain's reach.
  once(looponce3, Villattack && !ended() && Villan.alive(), [&] {
    play(Villan, "Attack");
    sound(&SoundManager::OnMan);
    fail();
    // Lanko is marked as hit now, although his death clip starts only 0.3 s later.
    Lanko.mark();
    failSequence();
    idleLater(Villan);
    after(0.3, &Lv5::RumoDeathWait);
    play(Rumo, "Angry");
  });
  // The clear is announced in this frame and LevelClear follows 0.6 s later; the one-shot keeps
  // later frames from scheduling it again.
  once(looponce4, pin1 && pin2 && pin3 && pin4 && !Villan && !lavaLeft() && RumoBase && LankoBase && !ended(), [&] {
    announceClear();
    after(0.6, &Lv5::ClearWait);
  });
}

void Lv5::ClearWait() { LevelClear(); }

// The villain's victim in this level is Lanko.
void Lv5::RumoDeathWait() { play(Lanko, "Death"); }

void Lv5::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 3: bubble(tapPin, 1.0); break;
    case 4: bubbleLava(tapPin, 0.5); break;
  }
}

Lv5::Lv5() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  static const Catch catches[] = {{"Lanko", &Villattack, Catch::PassesThrough}};
  // Both heroes share one cry.
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss,
                           .threat = kLavaBurnsVillan};
  declare(landings);
  declare(catches);
  declare(burns);
}

PF_COMPONENT(Lv5);

}  // namespace pf
