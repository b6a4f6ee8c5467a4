/*
 * Lets a blade cut the dog or Rumo and plays out the result. The constructor ties each contact to
 * a flag; update answers each flag once, then sends Rumo walking when his way is free.
 */
#include "game/levels/hero/Lv13.h"

#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv13::onStart() { startLevel("Lv13"); }

void Lv13::update() {
  once(looponce, DogDie, [&] {
    die(Dog);
    showAt(StarParticals, pos);
    gone(Dog, 0.8);
  });
  once(looponce2, RumoDie && !cleared(), [&] {
    play(Lanko, "Angry");
    die(Rumo);
    failSequence();
    showAt(StarParticals, pos);
  });
  // Down on his base with the dog gone, Rumo turns and walks left to Lanko.
  const bool home = RumoBase && !Dog && pin3 && !failed();
  // The condition does not test Rumo himself, so he is checked before his scale is set.
  if (home && Rumo) Rumo->setLocalScale({-0.7f, 0.7f});
  goalWalk(Rumo, kLeft, home, looponce3, looponce4);
}

void Lv13::pinRule(int pin, Component& tapPin) {
  // Pulling 2 then 1 fails; 1 then 2 passes.
  if (pin == 1) if (pin2) fail();
}

Lv13::Lv13() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Cut cuts[] = {
      {.tag = "Dog", .flag = &DogDie, .cry = &SoundManager::OnDogDeth, .spot = &pos, .pinDownAfter = 0.5,
       .bladeGoesAfter = 0.3},
      {.tag = "Rumo", .flag = &RumoDie, .cry = &SoundManager::OnMan, .spot = &pos, .pinDownAfter = 0.3}};
  declare(landings);
  declare(cuts);
}

PF_COMPONENT(Lv13);

}  // namespace pf
