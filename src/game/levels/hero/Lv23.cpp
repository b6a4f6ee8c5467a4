#include "game/levels/hero/Lv23.h"

#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv23::onStart() { startLevel("Lv23", {.lanko = &LankoDie, .villan = &VillanDie}); }

void Lv23::update() {
  burnt(looponce, RumoDie && !cleared(), Rumo);
  burnt(looponce2, LankoDie && !cleared(), Lanko);
  // The villain burnt away and Rumo home: Lanko walks over to him, and the
  // clear follows a moment after he is down on his base. The arrival shares
  // its guard with Rumo's burn above, which it excludes.
  if (RumoBase && !Villan && !failed() && pin3) {
    if (walkStep({Lanko.get(), Target.get(), 1.5f, kLeft}, dt()) && LankoBase && looponce.take())
      after(0.3, &Lv23::LevelClear);
    once(looponce4, true, [&] {
      announceClear();
      play(Lanko, "walk");
    });
  }
}

void Lv23::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubbleLava(tapPin, 0.3); break;
    case 3: if (!pin2) bubbleLava(tapPin, 0.1); break;
    case 4: bubble(tapPin, 0.2); break;
  }
}

// Lanko, down on his base, settles into his idle.
void Lv23::react(Reaction what, const Contact& c, Component& source) { play(Lanko, "Idle"); }

Lv23::Lv23() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{.tag = "Lanko", .base = &LankoBase, .pinDownAfter = 0, .tellsLevel = true},
                                     {"Rumo", &RumoBase, 0}};
  static const Burns burns{.rumoDie = &RumoDie, .lankoDie = &LankoDie, .lankoCry = &GameManager::isbibss2,
                           .threat = kLavaBurnsVillan};
  declare(landings);
  declare(burns);
}

PF_COMPONENT(Lv23);

}  // namespace pf
