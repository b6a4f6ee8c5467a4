#include "game/levels/sheep/Level11.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level11Colliders.h"
#include "game/mechanics/Contacts.h"

namespace pf {

using GM = GameManager;

void Level11::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      bubbleAfter(pin, 0.4);
      break;
    case 2: {
      pin2 = true;
      // Until its floor goes the snow man weighs nothing: it stands where it
      // is put, and walks off its perch without falling.
      setGravity(engine().findWithTag("SnowMan"), 1);
      if (!pin1 && !pin3 && pin4) GM::isLevelFailed = true;
      GameObject* man = engine().findWithTag("SnowMan");
      if (!man || (man->child(0) && man->child(0)->activeSelf())) bubbleAfter(pin, 0.7);
      break;
    }
    case 3:
      pin3 = true;
      if (!pin1) {
        if (!pin2) {
          GM::isLevelFailed = true;
          isRunMan = true;
        } else if (!pin4) {
          GM::isLevelFailed = true;
          BigsheepRunMan = true;
        }
      }
      if (pin1 && !pin2) GM::isLevelFailed = true;
      break;
    case 4:
      pin4 = true;
      if (!pin1 && pin2 && !pin3) GM::isLevelFailed = true;
      break;
    default: break;
  }
}

// The snow man walks right and strikes; its victim dies half a second
// after the blow. Its two strikes share one guard: only the first happens.
void Level11::snowManRuns(GameObject* to, void (Level11::*victimDies)(), Once& begun) {
  threatWalk({.threat = &SnowMan,
              .to = to,
              .right = true,
              .speed = 1,
              .walkClip = {2, "Angry Walk"},
              .attackClip = {3, "Attack"},
              .sounds = {&SoundManager::OnMonster},
              .idle = [this] { idealMan(); },
              .idleDelay = 1,
              .failOnArrival = true,
              .victimDies = [this, victimDies] { (this->*victimDies)(); },
              .victimDelay = 0.5},
             looponce1, begun);
}

void Level11::everyFrame() {
  // The lava's stones lie over the sheep's goals; the sheep go through them.
  throughStones(Sheep);
  throughStones(smallsheep);
  // Pin 3 first: nothing stands between the snow man and the big sheep.
  if (isRunMan) snowManRuns(Targetman.get(), &Level11::BigSheepDie, looponce);
  once(looponce2, isbigsheepdie, [&] {
    Sheep.mark(0);
    failAfter(1);
  });
  once(looponce3, issmallsheepdie, [&] {
    smallsheep.mark(0);
    failAfter(1);
  });
  // The snow man came down into the pit with the lamb's gate open.
  if (isBaserun && pin4 && exists("SnowMan") && smallsheep.alive() && SnowMan.alive())
    snowManRuns(Targetman2.get(), &Level11::SamllSheepDie, looponce4);
  // The snow man is down in the pit and the big sheep's gate opens: it runs
  // left, off its ledge, into the snow man.
  if (BigsheepRunMan) {
    walk(Sheep, Targetman3.get(), 1, false);
    if (loopOnce5.take()) BehaveSheep2(3, "4-running sheep");
  }
  // Every pin out, the snow man melted and the lava cleared away: the big
  // sheep runs left and drops onto its base, then turns to the lamb.
  if (pin1 && pin2 && pin3 && pin4 && !ended() && !exists("SnowMan") && !lavaLeft()) {
    if (!SheepBase) {
      walk(Sheep, Targetman3.get(), 1, false);
      if (looponce6.take()) {
        BehaveSheep2(3, "4-running sheep");
        sound(&SoundManager::PlayMixSheepClip);
      }
    } else {
      face(Sheep, true);
      goalWalk({.walker = &Sheep, .to = Targetman2.get(), .right = true, .speed = 1}, loopOnce7, looponce6);
    }
  }
  // Pin 3 while the melted snow man's stones still lie on its perch: the
  // pin rule has failed the level and nothing else answers.
  noDeadLevel(pin1 && pin3 && !pin2, &Sheep);
}

void Level11::BigSheepDie() {
  BehaveSheep2(10, "11-die");
  Sheep.mark(1);
  failAfter(0.8);
}

void Level11::SamllSheepDie() {
  BehaveSheep3(3, "4-die");
  smallsheep.mark(1);
  failAfter(0.8);
}

void Level11::react(Reaction what, const Contact& c, Component& source) {
  if (snowManReacts(what, c, source)) return;
  if (what == Reaction::Burn) burnt(c, Sheep, isbigsheepdie) || burnt(c, smallsheep, issmallsheepdie);
}

void Level11::describe(Describe<Level11>& d) {
  describeCommon(d);
  d.field("Hartparticals", &SheepLevel::hartparticals)
      .field("Targetman", &Level11::Targetman)
      .field("Targetman2", &Level11::Targetman2)
      .field("Targetman3", &Level11::Targetman3);
}

PF_COMPONENT(Level11);

}  // namespace pf
