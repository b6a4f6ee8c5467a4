#include "game/levels/hero/Lv2.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Kg.h"

namespace pf {

void Lv2::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  DogHit = false;
  LankoBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
}

void Lv2::update() {
  // The dog held between the heroes is let out before the weight has come
  // down: it runs left to Rumo...
  if (!pin1 && pin2 && !GameManager::isLevelClear) {
    if (Dog && walkStep(Dog.get(), Target.get(), 1.5f, false) && !looponce) {
      looponce = true;
      BehaveDog("attack", false, 1.2f);
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      BehaveRumo("Death", false, 1.5f);
      showHit(Rumo);
      after(1.0, &Lv2::Failedwait);
      after(0.8, &Lv2::DogIdle);
    }
    if (!looponce2) {
      looponce2 = true;
      GameManager::isLevelFailed = true;
      BehaveDog("walk", true, 1.2f);
      BehaveLanko("Angry", true, 1.5f);
      dropCollider(Dog);
    }
  }
  // ...or turns round and runs right to Lanko.
  if (!pin1 && pin3 && !GameManager::isLevelClear && !DogHit && !isHit(Dog)) {
    if (Dog) Dog->setLocalScale({-0.6f, 0.6f});
    if (Dog && walkStep(Dog.get(), Target2.get(), 1.5f, true) && !looponce) {
      looponce = true;
      BehaveDog("attack", false, 1.2f);
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      BehaveLanko("Death", false, 1.5f);
      showHit(Lanko);
      after(1.0, &Lv2::Failedwait);
      after(0.8, &Lv2::DogIdle);
    }
    if (!looponce2) {
      looponce2 = true;
      GameManager::isLevelFailed = true;
      BehaveDog("walk", true, 1.2f);
      BehaveRumo("Angry", true, 1.5f);
      dropCollider(Dog);
    }
  }
  if (!pin1) return;

  if (DogHit && !looponce3) {
    looponce3 = true;
    BehaveDog("Death", false, 1.2f);
    sound(&SoundManager::OnDogDeth);
    sound(&SoundManager::OnMetalHit);
    showHit(Dog);
    if (Dog) engine().destroy(Dog.get(), 1.0);
    if (StarParticals) StarParticals->setActive(true);
  }

  // Lanko crosses over to Rumo once the dog is gone and both gates are open.
  if (pin2 && pin3 && !Dog && !GameManager::isLevelFailed) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, false) && !looponce) {
      looponce = true;
      LevelClear();
    }
    if (!looponce4) {
      looponce4 = true;
      GameManager::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv2::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv2::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv2::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv2::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv2::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: if (!pin1 && exists("Dog")) fail(); break;
    case 3: if (!pin1 && exists("Dog")) fail(); break;
  }
}

Lv2::Lv2() {
  recordPins({&pin1, &pin2, &pin3});
  static const Crush crushes[] = {{"Dog", &DogHit}};
  declare(crushes);
}

void Lv2::describe(Describe<Lv2>& d) { describeCommon(d); }

PF_COMPONENT(Lv2);

}  // namespace pf
