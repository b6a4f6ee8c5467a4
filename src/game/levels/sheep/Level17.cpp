#include "game/levels/sheep/Level17.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

using GM = GameManager;

namespace level17 {

constexpr unsigned P(int n) { return 1u << (n - 1); }

// When lava reaches a sheep with these pins out and these in, the level
// fails (the last also only while undecided).
struct Burn {
  bool big;
  unsigned out, in;
  bool notFailed;
};
constexpr Burn kBurns[] = {
    {true, P(1), P(2) | P(3) | P(4) | P(5), false},
    {true, P(1) | P(2), P(3) | P(4) | P(5), false},
    {true, P(1) | P(2) | P(3), P(4) | P(5), false},
    {true, P(1) | P(2) | P(4), P(3) | P(5), false},
    {false, P(2) | P(4), P(1) | P(3) | P(5), false},
    {false, P(2) | P(3) | P(5), 0, false},
    {false, P(2) | P(3) | P(4), P(5), true},
};

}  // namespace level17

unsigned Level17::pinsOut() const {
  return (pin1 ? level17::P(1) : 0) | (pin2 ? level17::P(2) : 0) | (pin3 ? level17::P(3) : 0) | (pin4 ? level17::P(4) : 0) | (pin5 ? level17::P(5) : 0);
}

void Level17::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!pin2 && !pin3 && !pin4 && !pin5) GM::isLevelFailed = true;
      break;
    case 2:
      pin2 = true;
      if (lavaLeft()) bubbleAfter(pin, 0.8);
      if (!pin5 && !pin3 && ((pin1 && !pin4) || (!pin1 && pin4))) GM::isLevelFailed = true;
      break;
    case 3:
      pin3 = true;
      if (lavaLeft() && pin2) bubbleAfter(pin, 0.8);
      break;
    case 4:
      pin4 = true;
      if (lavaLeft() && pin2 && !pin3) bubbleAfter(pin, 0.8);
      if (!pin1 && pin2 && !pin3 && !pin5) GM::isLevelFailed = true;
      break;
    case 5:
      pin5 = true;
      if (pin2 && pin3) GM::isLevelFailed = true;
      break;
    default: break;
  }
}

void Level17::everyFrame() {
  // The lava's stones lie over the big sheep's base; it goes through them.
  throughStones(Sheep);
  const unsigned out = pinsOut();
  for (const level17::Burn& b : level17::kBurns) {
    bool hit = b.big ? isbigdie : issmalldie;
    bool state = (out & b.out) == b.out && (out & b.in) == 0;
    once(looponce, hit && state && !cleared() && !(b.notFailed && failed()), [&] {
      GM::isLevelFailed = true;
      failAfter(1);
    });
  }
  // Pin 5 lets the snake out: it slides over to the lamb and bites.
  if (pin5 && exists("Snake") && Snake.alive() && !cleared())
    threatWalk({.threat = &Snake,
                .to = Target.get(),
                .right = true,
                .speed = 1.5f,
                .walkClip = {3, "running"},
                .attackClip = {0, "FIGHT"},
                .victim = &Smallsheep,
                .marker = 1,
                .sounds = {&SoundManager::OnSnake, &SoundManager::PlaySmallSheepClip},
                .idle = [this] { SnakeIdeal(); },
                .idleDelay = 1,
                .failAtStart = true,
                .throughVictim = true},
               looponce4, looponce5);
  directClear(looponce3, pin1 && pin2 && pin3 && pin4 && !pin5 && Bigsheepbase);
  // The pin rules fail the level where nothing of the story answers: pin 1
  // first drops the big sheep before its way is ready, pins 2 and 4 without
  // 1 or 3 take away what guards the lamb.
  noDeadLevel(out == level17::P(1), &Sheep, 0, 2);
  noDeadLevel(out == (level17::P(2) | level17::P(4)), &Smallsheep, 0, 2);
}

bool Level17::burnAnswered(bool big) const {
  const unsigned out = pinsOut();
  for (const level17::Burn& b : level17::kBurns)
    if (b.big == big && (out & b.out) == b.out && (out & b.in) == 0) return true;
  return false;
}

void Level17::react(Reaction what, const Contact& c, Component& source) {
  // Lava reaching a sheep kills it where the level answers with its fail
  // sequence (the pins of kBurns); elsewhere it has already been cooled.
  if (what == Reaction::Burn)
    burnt(c, Sheep, isbigdie, burnAnswered(true)) || burnt(c, Smallsheep, issmalldie, burnAnswered(false));
}

void Level17::describe(Describe<Level17>& d) {
  describeCommon(d);
  d.field("Target", &Level17::Target);
}

void BaseLevel17::onContactBegin(const Contact& c) {
  if (c.otherTag() == "Player") Level17::Bigsheepbase = true;
}

void SamllSheepLevel17::onContactBegin(const Contact& c) {
  if (c.otherTag() == "Player") passThrough(c.otherObject, gameObject());
}

PF_COMPONENT(Level17);
PF_COMPONENT(BaseLevel17);
PF_COMPONENT(SamllSheepLevel17);

}  // namespace pf
