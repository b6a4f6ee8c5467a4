#include "game/levels/hero/Lv17.h"

#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv17::onStart() { startLevel("Lv17", {.snake = &SnakeDie}); }

void Lv17::update() {
  once(looponce, SnakeDie && !cleared(), [&] {
    die(Snake);
    sound(&SoundManager::OnExp);
    showAt(StarParticals, pos + Vec3{-0.3f, -0.3f, 0});
    gone(Snake, 1.0);
  });
  // Rumo came down while the snake was still there (pin 1 before pin 2).
  once(looponce2, RumoDie && !cleared(), [&] {
    after(0.3, &Lv17::SnakeFight);
    dropPhysics(Snake.obj);
  });
  // The pin may have announced the clear already, so only the failure is
  // tested here.
  once(looponce3, RumoBase && !Snake && !failed(), [&] { clear(); });
}

void Lv17::SnakeFight() {
  sound(&SoundManager::OnSnake);
  play(Snake, "FIGHT");
  after(0.5, &Lv17::RumoDeathWait);
  idleLater(Snake);
}

void Lv17::RumoDeathWait() {
  play(Rumo, "Death");
  sound(&SoundManager::OnMan);
  Rumo.mark();
  failSequence();
  play(Lanko, "Angry");
}

void Lv17::pinRule(int pin, Component& tapPin) {
  if (pin != 1) return;
  if (!pin2) failWith(RumoDie);
  // With the bomb already spent the way is open: clear at once.
  else if (!exists("Bomb")) announceClear();
}

Lv17::Lv17() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Blast blasts[] = {
      {.tag = "Snake", .dies = &SnakeDie, .spot = &pos, .victim = Blast::PinnedDown, .after = 0.5}};
  declare(landings);
  declare(blasts);
}

PF_COMPONENT(Lv17);

}  // namespace pf
