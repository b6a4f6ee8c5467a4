#include "game/levels/hero/Lv19.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv19::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  Dogwalk = false;
  DogAttack = false;
  LankoBase = false;
  RumoDie = false;
  LankoDie = false;
  RumoBase = false;
  DogBase = false;
  LankoWalk = false;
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
}

void Lv19::update() {
  using GM = GameManager;
  // Lava burns a hero by itself; the level follows with the fail sequence.
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv19::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (LankoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv19::Failedwait);
    BehaveRumo("Angry", true, 1.5f);
  }
  // Pin 2 pulled first: the dog walks across to Lanko and bites. Lanko
  // loses its physics so the dog's walk cannot push it away.
  if (Dogwalk && pin2) {
    if (walkStep(Dog.get(), Target.get(), 1.5f, false) && !looponce3) {
      looponce3 = true;
      BehaveDog("attack", false, 1.2f);
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      BehaveLanko("Death", false, 1.5f);
      showHit(Lanko);
      after(1.0, &Lv19::Failedwait);
      after(0.8, &Lv19::DogIdle);
    }
    if (!looponce4) {
      looponce4 = true;
      GM::isLevelFailed = true;
      BehaveDog("walk", true, 1.2f);
      BehaveRumo("Angry", true, 1.5f);
      dropCollider(Lanko);
      dropBody(Lanko);
    }
  }
  // The dog came down next to Rumo with his wall open.
  if (DogAttack && !GM::isLevelClear && !pin1 && pin4 && pin3 && Dog && !looponce5 && !isHit(Dog)) {
    looponce5 = true;
    after(0.5, &Lv19::RumoDethWait);
  }
  // The dog is gone: Lanko walks right and drops onto its base.
  if (LankoWalk && pin1 && pin3 && !Dog) {
    walkStep(Lanko.get(), Target2.get(), 1.5f, true);
    if (!looponce6) {
      looponce6 = true;
      BehaveLanko("walk", true, 1.5f);
    }
    if (!looponce7 && LankoBase && RumoBase && !GM::isLevelClear) {
      looponce7 = true;
      GM::isLevelClear = true;
      LevelClear();
    }
  }
  // The dog is still down there: Lanko walks right into its reach.
  if (LankoWalk && !pin4 && !pin1 && pin3 && Dog && DogBase) {
    walkStep(Lanko.get(), Target2.get(), 1.5f, true);
    if (!looponce8) {
      looponce8 = true;
      BehaveLanko("walk", true, 1.5f);
      dropBody(Dog, 0.3);
      dropCollider(Dog, 0.3);
    }
    if (LankoBase && !looponce9) {
      looponce9 = true;
      if (Dog) Dog->setLocalScale({-0.6f, 0.6f});
      BehaveDog("attack", false, 1.2f);
      sound(&SoundManager::OnDog);
      sound(&SoundManager::OnMan);
      BehaveLanko("Death", false, 1.5f);
      BehaveRumo("Angry", true, 1.5f);
      showHit(Lanko);
      after(1.0, &Lv19::Failedwait);
      after(0.8, &Lv19::DogIdle);
    }
  }
}

void Lv19::RumoDethWait() {
  BehaveDog("attack", false, 1.2f);
  sound(&SoundManager::OnDog);
  sound(&SoundManager::OnMan);
  BehaveRumo("Death", false, 1.5f);
  BehaveLanko("Angry", true, 1.5f);
  dropCollider(Rumo);
  dropBody(Rumo);
  showHit(Rumo);
  after(1.0, &Lv19::Failedwait);
  after(0.8, &Lv19::DogIdle);
}

void Lv19::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv19::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv19::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv19::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv19::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: bubbleLava(tapPin, 0.1); break;
    case 2:
      if (pin1 && pin3 && !exists("Dog") && !failed()) LankoWalk = true;
      if (!pin1 && !pin3 && !pin4) failWith(Dogwalk);
      if (!pin1 && !pin4 && pin3 && exists("Dog") && !failed()) {
        LankoWalk = true;
        fail();
      }
      if (pin1 && !pin3) bubbleLava(tapPin, 0.1);
      break;
    case 3:
      if (pin1) bubbleLava(tapPin, 0.5);
      else if (pin4) failWith(DogAttack);
      break;
    case 4: if (!pin1 && pin3) failWith(DogAttack); break;
  }
}

// Lanko, down on his base, settles into his idle.
void Lv19::react(Reaction what, const Contact& c, Component& source) { BehaveLanko("Idle", true, 1.5f); }

Lv19::Lv19() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  // Lanko settles into his idle as he lands (react).
  static const Landing landings[] = {{"Lanko", &LankoBase, 0, true}, {"Rumo", &RumoBase, kNever}, {"Dog", &DogBase, kNever}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2, kLavaBurnsDog};
  declare(landings);
  declare(burns);
}

void Lv19::describe(Describe<Lv19>& d) { describeCommon(d); }

PF_COMPONENT(Lv19);

}  // namespace pf
