#include "game/levels/sheep/Level18.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

using GM = GameManager;

void Level18::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      bubbleAfter(pin, 1.0);
      break;
    case 2:
      pin2 = true;
      if (pin4 && lavaCount() > 10) GM::isLevelFailed = true;
      if (existsUnhit("Lion")) GM::isLevelFailed = true;
      break;
    case 3:
      pin3 = true;
      if (existsUnhit("Lion")) GM::isLevelFailed = true;
      break;
    case 4:
      pin4 = true;
      if (lavaLeft()) bubbleAfter(pin, 1.0);
      if (pin2 && lavaLeft()) GM::isLevelFailed = true;
      break;
    default: break;
  }
}

void Level18::everyFrame() {
  // The lava's stones lie over the sheep's goals; the sheep go through them.
  throughStones(Sheep);
  throughStones(Smallsheep);
  once(looponce, pin2 && pin4 && issmalldie && !cleared() && lavaLeft(), [&] {
    Log::debug("smalldie");
    if (!(FailedAnim && FailedAnim->activeSelf())) failAfter(1);
  });
  once(looponce4, pin3 && isbigdie && !cleared(), [&] {
    if (!(FailedAnim && FailedAnim->activeSelf())) failAfter(1);
  });
  // Pin 3: the big sheep runs left off its ledge, onto its base, and
  // stands once it is there with the lion gone.
  if (pin3 && !cleared()) {
    if (walk(Sheep, Target.get(), 1, false) && !looponce8 && !exists("Lion")) {
      looponce8 = true;
      after(0.05, &Level18::WaitIdela);
    }
    if (looponce2.take()) BehaveSheep2(3, "4-running sheep");
  }
  // A living lion strikes the sheep that comes down beside it.
  if (exists("Lion") && !Lion.hit()) {
    if (Bigsheepbase1 && pin3 && !cleared()) {
      if (looponce6.take()) {
        BehavLion(3, "attack");
        GM::isLevelFailed = true;
        sound(&SoundManager::OnLionAtteck);
        sound(&SoundManager::PlayMixSheepClip);
        BehaveSheep2(10, "11-die");
        strike(Sheep);
      }
    } else if (smallsheepbase && pin2 && !cleared() && looponce7.take()) {
      GM::isLevelFailed = true;
      BehavLion(3, "attack");
      sound(&SoundManager::OnLionAtteck);
      sound(&SoundManager::PlaySmallSheepClip);
      BehaveSheep3(3, "4-die");
      strike(Smallsheep);
    }
  }
}

void Level18::strike(Role& victim) {
  victim.mark(1);
  failAfter(1);
  after(1.0, &Level18::lionIdeal);
}

void Level18::ClearWait() {
  // Announcing the clear stops the big sheep's walk; it waits until both
  // sheep are down, and until the lion and the lava are gone, whichever
  // comes last.
  waitFor(
      looponce5,
      [] {
        return pin1 && pin2 && pin3 && pin4 && !lavaLeft() && !exists("Lion") && !ended() && Bigsheepbase1 &&
               smallsheepbase;
      },
      [this] {
        after(0.7, &Level18::AllClear);
        GM::isLevelClear = true;
      });
}

void Level18::AllClear() {
  Log::debug(std::string("smallsheepbase") + (smallsheepbase ? "True" : "False"));
  Log::debug(std::string("Bigsheepbase1") + (Bigsheepbase1 ? "True" : "False"));
  if (Bigsheepbase1 && smallsheepbase) LevelClear();
}

void Level18::WaitIdela() {
  if (Bigsheepbase1) BehaveSheep2(0, "1-idle sheep");
}

void Level18::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Burn || !undecided()) return;
  const std::string& tag = c.otherTag();
  if (tag == "Lion") LionBurns();
  // A sheep is in the lava's way only once its pin has let it down, and only
  // then does the level answer for it.
  burnt(c, Sheep, isbigdie, pin3) || burnt(c, Smallsheep, issmalldie, pin2 && pin4);
}

void Level18::LionBurns() {
  // It roars its last and is gone; the lava falls through where it stood.
  once(lionBurnt, Lion.alive() && undecided(), [&] {
    Lion.mark(0);
    BehavLion(4, "die");
    sound(&SoundManager::OnLionDath);
    passThroughChildren(Lion.get(), "LavaParent");
    engine().destroy(Lion.get(), 1.0);
  });
}

void Level18::describe(Describe<Level18>& d) {
  describeCommon(d);
  d.field("Target", &Level18::Target);
}

void BaseLevel18::onContactBegin(const Contact& c) {
  auto* level = dynamic_cast<Level18*>(LevelRules::current());
  const std::string& tag = c.otherTag();
  if (tag == "Player") {
    Level18::Bigsheepbase1 = true;
    pinDown(c.otherObject);
    if (level) {
      level->BehaveSheep2(0, "1-idle sheep");
      level->ClearWait();
    }
  } else if (tag == "SmallSheep") {
    Level18::smallsheepbase = true;
    pinDown(c.otherObject);
    if (level) level->ClearWait();
  }
}

void LionLevel18::onContactBegin(const Contact& c) {
  const std::string& tag = c.otherTag();
  if (tag == "Player") {
    passThrough(c.otherObject, gameObject());
  } else if (tag == "SmallSheep") {
    GameManager::isLevelFailed = true;
    passThrough(c.otherObject, gameObject());
  }
}

void LionLevel18::onTriggerEnter(const Contact& c) {
  if (c.otherTag() != "Lava") return;
  if (auto* level = dynamic_cast<Level18*>(LevelRules::current())) level->LionBurns();
}

PF_COMPONENT(Level18);
PF_COMPONENT(BaseLevel18);
PF_COMPONENT(LionLevel18);

}  // namespace pf
