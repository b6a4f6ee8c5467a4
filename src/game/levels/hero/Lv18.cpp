#include "game/levels/hero/Lv18.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv18::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  VillanWalk = false;
  LankoDie = false;
  VillanDie = false;
  LankoBase = false;
  VillanAttack = false;
  RumoBase = false;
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

void Lv18::update() {
  using GM = GameManager;
  // Where the villain strikes Rumo from, and how soon, depends on which pin
  // opened its way; the three pin patterns exclude each other.
  if (VillanAttack) {
    double delay = -1;
    if (!pin1 && !pin2 && !pin4 && pin3 && !looponce) {
      looponce = true;
      delay = 0.3;
    } else if (!pin1 && !pin2 && !pin3 && pin4 && !looponce2) {
      looponce2 = true;
      delay = 1.0;
    } else if (pin1 && pin3 && !pin2 && !pin4 && !looponce3) {
      looponce3 = true;
      delay = 0.5;
    }
    if (delay >= 0) {
      dropCollider(Villan);
      dropBody(Villan);
      after(delay, &Lv18::WaitAttack);
    }
  }
  // Let out through pin 2, the villain runs left to Lanko.
  if (VillanWalk && !GM::isLevelClear) {
    if (walkStep(Villan.get(), Target.get(), 1.5f, false) && !looponce4) {
      looponce4 = true;
      BehaveVillan("Attack", false, 1.5f);
      after(1.0, &Lv18::Failedwait);
      after(1.0, &Lv18::IdaleVillan);
      after(0.3, &Lv18::LankoDeathWait);
    }
    if (!looponce5) {
      looponce5 = true;
      GM::isLevelFailed = true;
      BehaveVillan("Run", true, 1.5f);
      BehaveRumo("Angry", true, 1.5f);
      dropCollider(Villan);
      dropBody(Villan);
    }
  }
  if (pin1 && pin2 && pin4 && RumoBase && LankoBase && !GM::isLevelFailed && !looponc6 && !GM::isLevelClear) {
    looponc6 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
}

void Lv18::WaitAttack() {
  BehaveVillan("Attack", false, 1.5f);
  after(1.0, &Lv18::Failedwait);
  after(1.0, &Lv18::IdaleVillan);
  after(0.5, &Lv18::RumoDeathWait);
}

void Lv18::RumoDeathWait() {
  sound(&SoundManager::OnMan);
  showHit(Rumo);
  BehaveRumo("Death", false, 1.5f);
  BehaveLanko("Angry", true, 1.5f);
}

void Lv18::LankoDeathWait() {
  sound(&SoundManager::OnMan);
  showHit(Lanko);
  BehaveLanko("Death", false, 1.5f);
}

void Lv18::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv18::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv18::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv18::IdaleVillan() { BehaveVillan("Idle", true, 1); }

void Lv18::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: if (!pin1 && !pin3 && !pin4) failWith(VillanWalk); break;
    case 3: if (!pin2 && !pin4) failWith(VillanAttack); break;
    case 4: if (!pin1 && !pin2 && !pin3) failWith(VillanAttack); break;
  }
}

Lv18::Lv18() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.3}, {"Rumo", &RumoBase, 0.3}};
  declare(landings);
}

void Lv18::describe(Describe<Lv18>& d) { describeCommon(d); }

PF_COMPONENT(Lv18);

}  // namespace pf
