#include "game/levels/hero/Lv29.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv29::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  VillanWalk = false;
  LankoDie = false;
  VillanDie = false;
  LankoBase = false;
  StoneBase = false;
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

void Lv29::update() {
  using GM = GameManager;
  // Pin 1 first: the villain's way to Rumo is open and he strikes.
  if (VillanAttack && !GM::isLevelClear && !looponce) {
    looponce = true;
    dropCollider(Villan);
    dropBody(Villan);
    after(1.0, &Lv29::Failedwait);
    after(1.0, &Lv29::IdaleVillan);
    after(0.3, &Lv29::RumoDeathWait);
  }
  // Pin 2 first: the villain runs left, over the blade, and dies at the end.
  if (VillanWalk && pin2 && !pin1 && Villan) {
    if (walkStep(Villan.get(), Target.get(), 1.8f, false) && !looponce2) {
      looponce2 = true;
      BehaveVillan("Death", false, 1.5f);
      showHit(Villan);
      sound(&SoundManager::OnMan);
      engine().destroy(Villan.get(), 0.8);
    }
    if (!looponce3) {
      looponce3 = true;
      BehaveVillan("Run", true, 1.5f);
    }
  }
  // Both pins out, the villain gone: Rumo walks left to Lanko.
  if (RumoBase && pin1 && pin2 && !Villan && !GM::isLevelFailed) {
    if (walkStep(Rumo.get(), Target.get(), 1.5f, false) && !looponce4) {
      looponce4 = true;
      LevelClear();
    }
    if (!looponce5) {
      looponce5 = true;
      GM::isLevelClear = true;
      BehaveRumo("Walk", true, 1.5f);
    }
  }
}

void Lv29::RumoDeathWait() {
  BehaveVillan("Attack", false, 1.5f);
  sound(&SoundManager::OnMan);
  BehaveRumo("Death", false, 1.5f);
  showHit(Rumo);
}

void Lv29::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv29::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv29::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv29::IdaleVillan() { BehaveVillan("Idle", true, 1); }

void Lv29::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2) failWith(VillanAttack); break;
    case 2: if (!pin1) VillanWalk = true; break;
  }
}

// Every stone that touches the blade lights the stars again.
void Lv29::react(Reaction what, const Contact& c, Component& source) {
  if (StarParticals) StarParticals->setActive(true);
}

Lv29::Lv29() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Cut cuts[] = {{"Villan", &VillanDie},
                             {"Stone", &StoneBase, &SoundManager::OnStoneHit, nullptr, kNever, kNever, true}};
  declare(landings);
  declare(cuts);
}

void Lv29::describe(Describe<Lv29>& d) { describeCommon(d); }

PF_COMPONENT(Lv29);

}  // namespace pf
