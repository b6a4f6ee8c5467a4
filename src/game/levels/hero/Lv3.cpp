#include "game/levels/hero/Lv3.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv3::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  VillanWalk = false;
  LankoDie = false;
  VillanDie = false;
  LankoBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  looponc6 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Villan = ObjRef(engine().find("Villan"));
  SAnimVillan = Ref<SkeletonAnimation>(animOf(Villan.get()));
}

void Lv3::update() {
  if (LankoDie && !GameManager::isLevelClear && !looponce) {
    looponce = true;
    GameManager::isLevelFailed = true;
    BehaveLanko("Death", false, 1.5f);
    BehaveRumo("Angry", true, 1.5f);
    showHit(Lanko);
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnMan);
    showAt(StarParticals, pos + Vec3(0, -0.3f, 0));
    after(1.0, &Lv3::Failedwait);
  }

  if (VillanDie && !GameManager::isLevelClear && !looponce2) {
    looponce2 = true;
    BehaveVillan("Death", false, 1.5f);
    showHit(Villan);
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnMan);
    dropCollider(Villan);
    showAt(StarParticals, pos + Vec3(0, 1.5f, 0));
    if (Villan) engine().destroy(Villan.get(), 1.0);
  }

  // The villain, let through while the bomb still hangs, runs at Rumo.
  if (VillanWalk && !GameManager::isLevelClear && Villan && !isHit(Villan)) {
    if (walkStep(Villan.get(), Target.get(), 1.5f, true) && !looponce3) {
      looponce3 = true;
      BehaveVillan("Attack", false, 1.5f);
      sound(&SoundManager::OnMan);
      showHit(Rumo);
      after(1.0, &Lv3::Failedwait);
      after(1.0, &Lv3::IdaleVillan);
      after(0.3, &Lv3::RumoDeathWait);
    }
    if (!looponce4) {
      looponce4 = true;
      GameManager::isLevelFailed = true;
      BehaveVillan("Run", true, 1.5f);
      BehaveLanko("Angry", true, 1.5f);
      dropCollider(Villan);
    }
  }

  // The walk waits until the bomb has gone off as well.
  if (pin1 && pin2 && pin3 && !Villan && !GameManager::isLevelFailed && !engine().find("Bomd") && LankoBase) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, true) && !looponc6) {
      looponc6 = true;
      LevelClear();
    }
    if (!looponce5) {
      looponce5 = true;
      GameManager::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv3::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv3::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv3::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv3::IdaleVillan() { BehaveVillan("Idle", true, 1); }

void Lv3::RumoDeathWait() { BehaveRumo("Death", false, 1.5f); }

void Lv3::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2) fail(); break;
    case 3: if (!pin1 && !pin2) failWith(VillanWalk); break;
  }
}

Lv3::Lv3() {
  recordPins({&pin1, &pin2, &pin3});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}};
  static const Blast blasts[] = {{"Villan", &VillanDie, &pos}, {"Lanko", &LankoDie, &pos}};
  declare(landings);
  declare(blasts);
}

void Lv3::describe(Describe<Lv3>& d) { describeCommon(d); }

PF_COMPONENT(Lv3);

}  // namespace pf
