#include "game/levels/sheep/Level12.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level11Colliders.h"
#include "game/mechanics/Contacts.h"

namespace pf {

using GM = GameManager;

void Level12::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 2:
      pin2 = true;
      bubbleAfter(pin, 1.3);
      if (!pin1 && !pin3 && pin4) GM::isLevelFailed = true;
      break;
    case 3: pin3 = true; break;
    case 4:
      pin4 = true;
      if (!pin1 && !pin3 && pin2) GM::isLevelFailed = true;
      break;
    default: break;
  }
}

// Lava on the big sheep once it is down beside the snow man.
void Level12::bigSheepBurnt() {
  once(looponce1, pin3 && Bigsheep, [&] {
    if (ended()) return;
    GM::isLevelFailed = true;
    failAfter(0.6);
  });
}

void Level12::everyFrame() {
  // The lava's stones lie over the sheep's goals; the sheep go through them.
  throughStones(Sheep);
  throughStones(Smallsheep);
  bigSheepBurnt();
  // The lamb is down within the snow man's reach and nothing has melted it.
  once(loopOnce2, !pin1 && !pin3 && pin2 && pin4 && ismanattechsmallsheep, [&] {
    if (cleared()) return;
    GM::isLevelFailed = true;
    sound(&SoundManager::OnMonster);
    Behaveman(3, "Attack");
    after(1.0, &Level12::idealMan);
    after(0.5, &Level12::SamllSheepDie);
  });
  if (pin1 && pin2 && pin3 && pin4 && !lavaLeft() && !exists("SnowMan") && Bigsheepbase && ismanattechsmallsheep &&
      !failed())
    goalWalk({.walker = &Sheep, .to = Targetsmallsheep.get(), .right = true, .speed = 1}, looponce3, looponce4);
  bigSheepBurnt();
  once(looponce5, ismanattechsmallsheep && SmallSheepdie && !failed(), [&] {
    if (cleared()) return;
    sound(&SoundManager::PlaySmallSheepClip);
    GM::isLevelFailed = true;
    failAfter(0.6);
  });
}

void Level12::SamllSheepDie() {
  BehaveSheep3(3, "4-die");
  sound(&SoundManager::PlaySmallSheepClip);
  Smallsheep.mark(1);
  failAfter(0.8);
}

void Level12::BigSheepDie() {
  BehaveSheep2(10, "11-die");
  Sheep.mark(1);
  failAfter(0.8);
}

void Level12::react(Reaction what, const Contact& c, Component& source) {
  if (snowManReacts(what, c, source)) return;
  // A sheep is in the lava's reach only once it is down beside the snow man,
  // and only there does the level answer for it.
  if (what == Reaction::Burn)
    burnt(c, Sheep, Bigsheep, pin3) || burnt(c, Smallsheep, SmallSheepdie, ismanattechsmallsheep);
}

void Level12::describe(Describe<Level12>& d) {
  describeCommon(d);
  d.field("Targetsmallsheep", &Level12::Targetsmallsheep);
}

void BaseLevel12::onContactBegin(const Contact& c) {
  if (c.otherTag() == "SmallSheep") Level12::ismanattechsmallsheep = true;
  if (c.otherTag() == "Player") Level12::Bigsheepbase = true;
}

PF_COMPONENT(Level12);
PF_COMPONENT(BaseLevel12);

}  // namespace pf
