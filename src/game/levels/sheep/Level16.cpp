#include "game/levels/sheep/Level16.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

using GM = GameManager;

void Level16::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!pin2 && !pin3) {
        GM::isLevelFailed = true;
        bigsheepdie = true;
      }
      break;
    case 2:
      pin2 = true;
      if (!pin1 && !pin3) Dogeat = true;
      break;
    case 3:
      pin3 = true;
      if (!pin1 && !pin2) {
        GM::isLevelFailed = true;
        samllsheepdie = true;
      }
      break;
    default: break;
  }
}

void Level16::dogRuns(GameObject* to, Role& victim, int runTrack, Once& arrived, Once& begun) {
  threatWalk({.threat = &Dog,
              .to = to,
              .right = false,
              .speed = 1.5f,
              .walkClip = {runTrack, "run"},
              .attackClip = {0, "Attack"},
              .victim = &victim,
              .marker = 1,
              .sounds = {&SoundManager::PlayMixSheepClip},
              .idle = [this] { DogIdeal(); },
              .idleDelay = 0.7,
              .failOnArrival = true,
              .startSounds = {&SoundManager::OnDog},
              .throughVictim = true},
             arrived, begun);
}

void Level16::everyFrame() {
  once(looponce, !pin1 && pin2 && !pin3 && Dogeat, [&] { after(0.5, &Level16::HungryDog); });
  // The big sheep came down while the dog had nothing to eat.
  if (bigsheepdie && pin1 && Bigsheepbase) dogRuns(Target1.get(), Sheep, 4, looponce2, looponce3);
  // The lamb's gate first: it walks off its ledge, turns to face the dog
  // when it is down, and the dog comes for it.
  if (!pin1 && !pin2 && pin3) {
    if (walk(Smallsheep, Target2.get(), 1, false)) face(Smallsheep, true);
    if (looponce4.take()) {
      BehaveSheep3(1, "2-running");
      sound(&SoundManager::PlaySmallSheepClip);
    }
    if (smallsheepbase) dogRuns(Target3.get(), Smallsheep, 6, looponce5, looponce6);
  }
  // The chicken keeps the dog busy and the big sheep is down: the lamb
  // walks down to it; the clear is announced now and played by GameLC.
  if (Chikenbase && pin1 && pin2 && pin3 && Bigsheepbase) {
    walk(Smallsheep, Target2.get(), 1, false);
    if (looponce7.take()) {
      BehaveSheep3(1, "2-running");
      GM::isLevelClear = true;
      sound(&SoundManager::PlaySmallSheepClip);
    }
  }
}

void Level16::GameLC() {
  // The chicken may land after the sheep: the clear waits for it rather than
  // for another sheep's landing that will not come.
  waitFor(
      looponce8,
      [] { return Chikenbase && pin1 && pin2 && pin3 && Bigsheepbase && smallsheepbase && !failed(); },
      [this] { LevelClear(); });
}

void Level16::HungryDog() {
  BehaveDog(4, "hungry");
  sound(&SoundManager::OnDog);
}

void Level16::describe(Describe<Level16>& d) {
  describeCommon(d);
  d.field("Target1", &Level16::Target1).field("Target2", &Level16::Target2).field("Target3", &Level16::Target3);
}

void BaseLevel16::onContactBegin(const Contact& c) {
  auto* level = dynamic_cast<Level16*>(LevelRules::current());
  if (!level) return;
  const std::string& tag = c.otherTag();
  if (tag == "Player") {
    Level16::Bigsheepbase = true;
    level->GameLC();
  } else if (tag == "SmallSheep") {
    Level16::smallsheepbase = true;
    level->BehaveSheep3(0, "1-idle");
    level->GameLC();
  } else if (tag == "Chiken") {
    Level16::Chikenbase = true;
  }
}

PF_COMPONENT(Level16);
PF_COMPONENT(BaseLevel16);

}  // namespace pf
