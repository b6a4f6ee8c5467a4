#include "game/levels/hero/Lv6.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Kg.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv6::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  DogHit = false;
  DogAttack = false;
  RumoBase = false;
  LankoBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  looponce6 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
}

void Lv6::update() {
  if (pin1 && DogHit && !looponce) {
    looponce = true;
    BehaveDog("Death", false, 1.2f);
    sound(&SoundManager::OnDogDeth);
    sound(&SoundManager::OnMetalHit);
    showHit(Dog);
    dropCollider(Dog);
    if (Dog) engine().destroy(Dog.get(), 1.0);
    if (StarParticals) StarParticals->setActive(true);
  }

  // Let out with Rumo still beside it, the dog bites him where he stands.
  if (!pin1 && !pin4 && DogAttack && !isHit(Dog) && !looponce2) {
    looponce2 = true;
    dropCollider(Dog);
    after(0.8, &Lv6::RumoDethWait);
  }

  // Let out after Lanko has come down, it runs right to Lanko. The pin rule
  // that released it has already failed the level.
  if (LankoBase && !pin1 && !pin2 && pin4 && DogAttack && !isHit(Dog)) {
    if (Dog && walkStep(Dog.get(), Target.get(), 1.5f, true) && !looponce3) {
      looponce3 = true;
      BehaveDog("attack", false, 1.2f);
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      BehaveLanko("Death", false, 1.5f);
      showHit(Lanko);
      after(1.0, &Lv6::Failedwait);
      after(0.8, &Lv6::DogIdle);
    }
    if (!looponce4) {
      looponce4 = true;
      BehaveDog("walk", true, 1.2f);
      BehaveRumo("Angry", true, 1.5f);
      dropCollider(Dog);
    }
  }

  if (pin1 && pin2 && pin3 && pin4 && !Dog && RumoBase && Lanko && !GameManager::isLevelFailed && LankoBase) {
    if (walkStep(Rumo.get(), Target.get(), 1.5f, true) && !looponce6) {
      looponce6 = true;
      LevelClear();
    }
    if (!looponce5) {
      looponce5 = true;
      GameManager::isLevelClear = true;
      BehaveRumo("Walk", true, 1.5f);
    }
  }
}

void Lv6::RumoDethWait() {
  BehaveDog("attack", false, 1.2f);
  sound(&SoundManager::OnDog);
  sound(&SoundManager::OnMan);
  BehaveRumo("Death", false, 1.5f);
  BehaveLanko("Angry", true, 1.5f);
  showHit(Rumo);
  after(1.0, &Lv6::Failedwait);
  after(0.8, &Lv6::DogIdle);
}

void Lv6::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv6::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv6::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv6::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv6::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: if (!pin1 && !pin4 && exists("Dog")) failWith(DogAttack); break;
    case 3: if (!pin1 && !pin2 && pin4 && exists("Dog")) failWith(DogAttack); break;
    case 4: if (!pin1 && !pin2 && pin3 && exists("Dog")) failWith(DogAttack); break;
  }
}

Lv6::Lv6() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  static const Crush crushes[] = {{"Dog", &DogHit}};
  declare(landings);
  declare(crushes);
}

void Lv6::describe(Describe<Lv6>& d) { describeCommon(d); }

PF_COMPONENT(Lv6);

}  // namespace pf
