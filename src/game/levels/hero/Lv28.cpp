#include "game/levels/hero/Lv28.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv28::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  Dogwalk = false;
  LankoDie = false;
  VillanDie = false;
  LankoBase = false;
  DogAttack = false;
  RumoBase = false;
  DogBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  looponce6 = false;
  looponce7 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Villan = ObjRef(engine().find("Villan"));
  SAnimVillan = Ref<SkeletonAnimation>(animOf(Villan.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
}

void Lv28::update() {
  using GM = GameManager;
  // Pin 1 first: the dog is let out right next to Rumo.
  if (DogAttack && !GM::isLevelClear && pin1 && !looponce) {
    looponce = true;
    dropCollider(Dog);
    dropBody(Dog);
    after(0.3, &Lv28::RumoDethWait);
  }
  // Pin 2 first: the dog drops to the floor and runs left to Lanko.
  if (pin2 && Dogwalk && DogBase && !GM::isLevelClear && !pin3) {
    if (walkStep(Dog.get(), Target.get(), 1.7f, false) && !looponce2) {
      looponce2 = true;
      BehaveDog("attack", false, 1.2f);
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      BehaveLanko("Death", false, 1.5f);
      showHit(Lanko);
      after(1.0, &Lv28::Failedwait);
      after(0.8, &Lv28::DogIdle);
    }
    if (!looponce3) {
      looponce3 = true;
      GM::isLevelFailed = true;
      BehaveDog("walk", true, 1.2f);
      BehaveRumo("Angry", true, 1.5f);
    }
  }
  // Pin 3 first: the dog goes for the villain instead.
  if (Dogwalk && !GM::isLevelClear && pin3) {
    dropCollider(Dog);
    dropBody(Dog);
    if (walkStep(Dog.get(), Target2.get(), 1.7f, false) && !looponce4) {
      looponce4 = true;
      BehaveDog("attack", false, 1.2f);
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      BehaveVillan("Death", false, 1.5f);
      showHit(Villan);
      after(0.8, &Lv28::DogIdle);
      engine().destroy(Villan.get(), 1.0);
    }
    if (!looponce5) {
      looponce5 = true;
      BehaveDog("walk", true, 1.2f);
    }
  }
  // Every pin out and the villain gone: Rumo walks left to Lanko.
  if (RumoBase && !Villan && pin1 && pin2 && pin3 && !GM::isLevelFailed) {
    if (walkStep(Rumo.get(), Target.get(), 1.5f, false) && !looponce6) {
      looponce6 = true;
      LevelClear();
    }
    if (!looponce7) {
      looponce7 = true;
      GM::isLevelClear = true;
      BehaveRumo("Walk", true, 1.5f);
    }
  }
}

void Lv28::RumoDethWait() {
  BehaveDog("attack", false, 1.2f);
  sound(&SoundManager::OnDog);
  sound(&SoundManager::OnMan);
  BehaveRumo("Death", false, 1.5f);
  BehaveLanko("Angry", true, 1.5f);
  showHit(Rumo);
  after(1.0, &Lv28::Failedwait);
  after(0.8, &Lv28::DogIdle);
}

void Lv28::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv28::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv28::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv28::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv28::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv28::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && !pin3) failWith(DogAttack); break;
    case 2: if (!pin1 && !pin3) failWith(Dogwalk); break;
    case 3:
      // The dog is let loose, but whether it reaches anyone is the level's call.
      if (!pin1 && !pin2) Dogwalk = true;
      break;
  }
}

Lv28::Lv28() {
  recordPins({&pin1, &pin2, &pin3});
  static const Landing landings[] = {{"Rumo", &RumoBase, kNever}, {"Dog", &DogBase, 0.3}};
  declare(landings);
}

void Lv28::describe(Describe<Lv28>& d) { describeCommon(d); }

PF_COMPONENT(Lv28);

}  // namespace pf
