#include "game/levels/hero/Lv20.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv20::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  CrocoWalk = false;
  LankoDie = false;
  CorcoDie = false;
  RumoDie = false;
  LankoBase = false;
  CrocoAttack = false;
  RumoBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  looponc6 = false;
  looponce7 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Crocodile = ObjRef(engine().find("Crocodile"));
  SAnimCroco = Ref<SkeletonAnimation>(animOf(Crocodile.get()));
}

void Lv20::update() {
  using GM = GameManager;
  // The crocodile turns round and bites Lanko; Lanko stays where it is.
  if (CrocoAttack && !GM::isLevelClear && !looponce) {
    looponce = true;
    dropBody(Lanko);
    dropCollider(Lanko);
    after(0.5, &Lv20::WaitRoted);
    after(0.8, &Lv20::WaitAttack);
  }
  if (RumoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv20::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  // Lanko walks left to Rumo; the clear waits until it is also down on its
  // base, however early it arrives.
  if (RumoBase && pin2 && pin3 && pin4 && !pin1 && !GM::isLevelFailed) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, false) && LankoBase && !looponce3) {
      looponce3 = true;
      LevelClear();
    }
    if (!looponce4) {
      looponce4 = true;
      GM::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv20::WaitRoted() { if (Crocodile) Crocodile->setLocalScale({-0.55f, 0.55f}); }

void Lv20::WaitAttack() {
  BehaveSAnimCroco("Attack", false, 1.5f);
  after(0.5, &Lv20::LankoDieCroco);
  after(0.6, &Lv20::IdaleCroco);
}

void Lv20::LankoDieCroco() {
  BehaveRumo("Angry", true, 1.5f);
  BehaveLanko("Death", false, 1.5f);
  showHit(Lanko);
  sound(&SoundManager::OnMan);
  after(1.0, &Lv20::Failedwait);
  after(0.6, &Lv20::IdaleCroco);
}

void Lv20::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv20::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv20::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) {
  play(SAnimCroco.get(), Name, lp, tm, false);
}

void Lv20::IdaleCroco() { BehaveSAnimCroco("Idle", true, 1); }

void Lv20::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && pin4 && exists("Crocodile")) failWith(CrocoAttack); break;
    case 3: bubbleLava(tapPin, 0.5); break;
    case 4:
      if (!pin2 && pin1 && exists("Crocodile")) failWith(CrocoAttack);
      bubble(tapPin, 0.5);
      break;
  }
}

Lv20::Lv20() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}, {"Rumo", &RumoBase, 0}};
  static const Burns burns{&RumoDie};
  declare(landings);
  declare(burns);
}

void Lv20::describe(Describe<Lv20>& d) { describeCommon(d); }

PF_COMPONENT(Lv20);

}  // namespace pf
