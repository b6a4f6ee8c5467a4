#include "game/levels/hero/Lv14.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv14::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  VillanWalk = false;
  LankoDie = false;
  VillanDie = false;
  RumoDie = false;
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

void Lv14::update() {
  using GM = GameManager;
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    BehaveRumo("Death", false, 1.5f);
    BehaveLanko("Angry", true, 1.5f);
    showHit(Rumo);
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnMan);
    showAt(StarParticals, pos + Vec3{-0.5f, 1.3f, 0});
    after(1.0, &Lv14::Failedwait);
  }
  // Let out by pin 2, the villain runs left into the bomb.
  if (pin2 && !pin1) {
    Log::info("walk");
    if (Villan) walkStep(Villan.get(), Target2.get(), 1.5f, false);
    if (!looponce2 && VillanDie) {
      looponce2 = true;
      BehaveVillan("Death", false, 1.5f);
      showHit(Villan);
      sound(&SoundManager::OnExp);
      sound(&SoundManager::OnMan);
      dropCollider(Villan);
      showAt(StarParticals, pos + Vec3{-0.5f, 0, 0});
      engine().destroy(Villan.get(), 1.0);
    }
    if (!looponce3) {
      looponce3 = true;
      BehaveVillan("Run", true, 1.5f);
    }
  }
  // The arrival shares its guard with Rumo's death: a clear that ran can no
  // longer be followed by that death reaction, and the reverse.
  if (LankoBase && pin2 && pin1 && !Villan && !GM::isLevelFailed && !isHit(Rumo)) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, true) && !looponce) {
      looponce = true;
      LevelClear();
    }
    if (!looponce4) {
      looponce4 = true;
      GM::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv14::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv14::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv14::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv14::IdaleVillan() { BehaveVillan("Idle", true, 1); }

void Lv14::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (!pin2) fail(); break;
  }
}

Lv14::Lv14() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}};
  static const Blast blasts[] = {{"Villan", &VillanDie, &pos, Blast::LosesColliderThenBody},
                                 {"Rumo", &RumoDie, &pos, Blast::LosesCollider}};
  declare(landings);
  declare(blasts);
}

void Lv14::describe(Describe<Lv14>& d) { describeCommon(d); }

PF_COMPONENT(Lv14);

}  // namespace pf
