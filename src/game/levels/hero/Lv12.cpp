#include "game/levels/hero/Lv12.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Kg.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv12::onStart() {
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

void Lv12::update() {
  using GM = GameManager;
  // The weight crushes Rumo whenever it lands on him, even after the clear
  // was announced: the controller keeps the first outcome.
  if (RumoDie && !looponce) {
    looponce = true;
    BehaveLanko("Angry", true, 1.5f);
    BehaveRumo("Death", false, 1.5f);
    showHit(Rumo);
    sound(&SoundManager::OnMan);
    sound(&SoundManager::OnStoneHit);
    showAt(StarParticals, pos + Vec3{0, 1.5f, 0});
    after(1.0, &Lv12::Failedwait);
  }
  if (CorcoDie && !looponce2) {
    looponce2 = true;
    BehaveSAnimCroco("Death", false, 1.5f);
    showHit(Crocodile);
    sound(&SoundManager::OnStoneHit);
    showAt(StarParticals, pos + Vec3{0, 1.5f, 0});
    engine().destroy(Crocodile.get(), 0.8);
  }
  // Let out too early, the crocodile walks to Rumo and bites.
  if (CrocoWalk && !GM::isLevelClear && Crocodile && !isHit(Crocodile)) {
    if (walkStep(Crocodile.get(), Target.get(), 1.5f, false) && !looponce3) {
      looponce3 = true;
      BehaveSAnimCroco("Attack", false, 1.5f);
      after(0.5, &Lv12::RumoDieCroco);
      after(0.6, &Lv12::IdaleCroco);
    }
    if (!looponce4) {
      looponce4 = true;
      GM::isLevelFailed = true;
      BehaveSAnimCroco("Walk", true, 1.5f);
    }
  }
  // Or it turns round and bites Lanko behind it.
  if (CrocoAttack && !GM::isLevelClear && !looponce5) {
    looponce5 = true;
    dropCollider(Crocodile);
    after(0.5, &Lv12::LankoDieCroco);
  }
  // With the crocodile crushed, Lanko walks over to Rumo.
  if (pin1 && pin2 && pin4 && !Crocodile && LankoBase) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, false) && !looponce7) {
      looponce7 = true;
      LevelClear();
    }
    if (!looponc6) {
      looponc6 = true;
      GM::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv12::RumoDieCroco() {
  BehaveLanko("Angry", true, 1.5f);
  BehaveRumo("Death", false, 1.5f);
  showHit(Rumo);
  sound(&SoundManager::OnMan);
  after(1.0, &Lv12::Failedwait);
}

void Lv12::LankoDieCroco() {
  if (Crocodile) Crocodile->setLocalScale({-0.55f, 0.55f});
  BehaveSAnimCroco("Attack", false, 1.5f);
  BehaveRumo("Angry", true, 1.5f);
  BehaveLanko("Death", false, 1.5f);
  showHit(Lanko);
  sound(&SoundManager::OnMan);
  after(1.0, &Lv12::Failedwait);
  after(0.6, &Lv12::IdaleCroco);
}

void Lv12::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv12::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv12::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) {
  play(SAnimCroco.get(), Name, lp, tm, false);
}

void Lv12::IdaleCroco() { BehaveSAnimCroco("Idle", true, 1); }

void Lv12::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2 && !pin3 && !pin4 && existsUnhit("Crocodile")) failWith(CrocoAttack); break;
    case 3: if (!pin1 && !pin2 && !pin4) fail(); break;
    case 4: if (!pin1 && !pin2 && !pin3 && existsUnhit("Crocodile")) failWith(CrocoWalk); break;
  }
}

Lv12::Lv12() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}};
  static const Crush crushes[] = {{"Rumo", &RumoDie, &pos}, {"Croco", &CorcoDie, &pos, true}};
  declare(landings);
  declare(crushes);
}

void Lv12::describe(Describe<Lv12>& d) { describeCommon(d); }

PF_COMPONENT(Lv12);

}  // namespace pf
