#include "game/levels/hero/Lv30.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv30::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  CrocoDie = false;
  DogWalk = false;
  CrocoAttack = false;
  LankoBase = false;
  DogDie = false;
  RumoDie = false;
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
  looponce8 = false;
  looponce9 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
  Crocodile = ObjRef(engine().find("Crocodile"));
  SAnimCroco = Ref<SkeletonAnimation>(animOf(Crocodile.get()));
}

void Lv30::update() {
  using GM = GameManager;
  // A bomb got the dog.
  if (DogDie && Dog && !looponce) {
    dropCollider(Dog);
    dropBody(Dog);
    looponce = true;
    BehaveDog("Death", false, 1.2f);
    sound(&SoundManager::OnDogDeth);
    restartExp(pos + Vec3{0, 0.5f, 0});
    showHit(Dog);
    engine().destroy(Dog.get(), 1.0);
  }
  // Pin 4 lets the crocodile out: it walks right toward the bombs' drop and
  // never bites on the way.
  if (pin4 && Crocodile) {
    if (!CrocoDie) walkStep(Crocodile.get(), Target.get(), 1.5f, true);
    if (CrocoDie && !looponce3) {
      looponce3 = true;
      BehaveSAnimCroco("Death", false, 1.5f);
      restartExp(pos);
      showHit(Crocodile);
      engine().destroy(Crocodile.get(), 1.0);
    }
    if (!looponce2) {
      looponce2 = true;
      BehaveSAnimCroco("Walk", true, 1.5f);
    }
  }
  // Pin 2 too early: the dog runs left to Rumo and bites on arrival.
  if (DogWalk && !GM::isLevelClear && Dog && !isHit(Dog)) {
    dropCollider(Dog);
    dropBody(Dog);
    if (walkStep(Dog.get(), Target2.get(), 1.8f, false) && !looponce4) {
      looponce4 = true;
      RumoDethWait();
    }
    if (!looponce5) {
      looponce5 = true;
      BehaveDog("walk", true, 1.2f);
    }
  }
  // Pin 3 too early: the dog turns on Lanko beside it.
  if (DogAttack && !GM::isLevelClear && !looponce6) {
    looponce6 = true;
    after(0.5, &Lv30::LankoDeathWait);
  }
  // Both threats blown up: Rumo walks right to Lanko.
  if (RumoBase && !Crocodile && !Dog && !GM::isLevelFailed) {
    if (walkStep(Rumo.get(), Target.get(), 1.5f, true) && !looponce7) {
      looponce7 = true;
      LevelClear();
    }
    if (!looponce8) {
      looponce8 = true;
      GM::isLevelClear = true;
      BehaveRumo("Walk", true, 1.5f);
    }
  }
  // The last pins pulled with the crocodile still penned next to Rumo.
  if (CrocoAttack && Crocodile && !GM::isLevelClear && !pin4 && !looponce9) {
    looponce9 = true;
    after(0.5, &Lv30::RumoDieCroco);
    dropCollider(Crocodile);
  }
}

// A second blast reuses the one explosion: off and on again starts it over.
void Lv30::restartExp(Vec3 at) {
  sound(&SoundManager::OnExp);
  if (!Exp) return;
  Exp->setActive(false);
  Exp->setActive(true);
  Exp->setPosition({at.x, at.y, Exp->position().z});
}

void Lv30::RumoDethWait() {
  BehaveDog("attack", false, 1.2f);
  sound(&SoundManager::OnDog);
  sound(&SoundManager::OnMan);
  BehaveRumo("Death", false, 1.5f);
  BehaveLanko("Angry", true, 1.5f);
  showHit(Rumo);
  after(1.0, &Lv30::Failedwait);
  after(0.8, &Lv30::DogIdle);
}

void Lv30::LankoDeathWait() {
  BehaveDog("attack", false, 1.2f);
  sound(&SoundManager::OnDog);
  sound(&SoundManager::OnMan);
  BehaveLanko("Death", false, 1.5f);
  BehaveRumo("Angry", true, 1.5f);
  showHit(Lanko);
  after(1.0, &Lv30::Failedwait);
  after(0.8, &Lv30::DogIdle);
}

void Lv30::RumoDieCroco() {
  BehaveSAnimCroco("Attack", false, 1.5f);
  BehaveLanko("Angry", true, 1.5f);
  BehaveRumo("Death", false, 1.5f);
  showHit(Rumo);
  sound(&SoundManager::OnMan);
  after(1.0, &Lv30::Failedwait);
  after(0.6, &Lv30::IdaleCroco);
}

void Lv30::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv30::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv30::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, DogDie);
}

void Lv30::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) {
  play(SAnimCroco.get(), Name, lp, tm, CrocoDie);
}

void Lv30::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv30::IdaleCroco() { BehaveSAnimCroco("Idle", true, 1); }

void Lv30::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2:
      if (!pin3 && !pin1) failWith(DogWalk);
      if (pin3 && pin1 && !pin4) failWith(CrocoAttack);
      break;
    case 3:
      if (!pin2 && !pin1) failWith(DogAttack);
      if (pin1 && pin2 && !pin4) failWith(CrocoAttack);
      break;
  }
}

Lv30::Lv30() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Blast blasts[] = {{"Dog", &DogDie, &pos}, {"Croco", &CrocoDie, &pos}};
  declare(landings);
  declare(blasts);
}

void Lv30::describe(Describe<Lv30>& d) { describeCommon(d); }

PF_COMPONENT(Lv30);

}  // namespace pf
