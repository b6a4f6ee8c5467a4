#include "game/levels/sheep/Level21.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level21::onStart() {
  startSheep();
  hide(StoneExp);
  istarget = false;
}

void Level21::everyFrame() {
  // The bomb got the snake.
  once(looponce, isbombSnake, [&] {
    if (Exp) Exp->setActive(true);
    sound(&SoundManager::OnSnake);
    showAt(Exp, Exppos + Vec3{0, -0.3f, 0});
    if (Snake.anim) Snake.anim->enabled = false;
    Snake.mark(0);
    engine().destroy(Snake.get(), 0.8);
    after(1.0, &Level21::Expwait);
  });
  // The bomb went the wrong way and blew up the lamb.
  once(looponce2, isbombSmallsheep && !cleared(), [&] {
    if (Exp) Exp->setActive(true);
    sound(&SoundManager::PlaySmallSheepClip);
    showAt(Exp, Exppos + Vec3{-0.9f, 0, 0});
    if (Smallsheep.anim) Smallsheep.anim->enabled = false;
    Smallsheep.mark(0);
    failAfter(1);
    after(1.0, &Level21::Expwait);
  });
  // The boulder crushed the snow man.
  once(looponce3, Isstone, [&] {
    showAt(StoneExp, Exppos);
    sound(&SoundManager::OnMonster);
    sound(&SoundManager::OnStoneHit);
    Behaveman(4, "die");
    SnowMan.mark(1);
    engine().destroy(SnowMan.get(), 1.0);
    after(1.0, &Level21::Expwait);
  });

  // The big sheep's way: right until it lands on its base, then back left.
  if (!pin1 || !pin2 || cleared()) return;
  if (!Bigsheepbase) walk(Sheep, Target.get(), 1, kRight);
  if (looponce5.take()) {
    sound(&SoundManager::PlayMixSheepClip);
    BehaveSheep2(3, "4-running sheep");
  }
  if (!Bigsheepbase) return;
  Vec2 s = Sheep->localScale();
  Sheep->setLocalScale({-std::abs(s.x), s.y});
  if (!walk(Sheep, Target2.get(), 1, kLeft)) return;
  once(looponce6, !cleared(), [&] { BehaveSheep2(0, "1-idle sheep"); });
  directClear(looponce4, !exists("SnowMan") && !exists("Snake") && pin1 && pin2 && pin3 && pin4, 0.5);
  // Let down with the snake still there: it bites the sheep that came to it.
  once(looponce7,
       pin1 && pin2 && !pin3 && !pin4 && !exists("SnowMan") && !cleared() && Isstone && Actor::named("Snake").alive(),
       [&] {
         fail();
         BehaveSheep2(10, "11-die");
         sound(&SoundManager::PlayMixSheepClip);
         sound(&SoundManager::OnSnake);
         BehaveSnake(0, "FIGHT");
         Sheep.mark(0);
         failAfter(1);
         after(1.0, &Level21::isidelasnake);
       });
}

void Level21::Expwait() {
  hide(Exp);
  hide(StoneExp);
}

void Level21::pinPulled(const std::string& pinName, Component& pin) {
  bool snakeAlive = Actor::named("Snake").alive();
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!pin3 && !pin4 && snakeAlive && pin2) fail();
      break;
    case 2:
      pin2 = true;
      if (!pin3 && !pin4 && snakeAlive && pin1) fail();
      break;
    case 3:
      pin3 = true;
      if (!pin4) fail();
      break;
    case 4: pin4 = true; break;
  }
}

// The boulder on the snow man: it loses its footing and the boulder falls on.
void Level21::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Stone || c.otherTag() != "SnowMan") return;
  Isstone = true;
  Exppos = source.gameObject()->position();
  dropColliders(c.otherObject);
  passThrough(c.otherObject, source.gameObject());
}

void Level21::describe(Describe<Level21>& d) {
  describePair(d);
  d.field("StoneExp", &Level21::StoneExp).field("Target2", &Level21::Target2);
}

PF_COMPONENT(Level21);

}  // namespace pf
