#include "game/levels/hero/Lv29.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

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

void Lv29::update() {}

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

void Lv29::describe(Describe<Lv29>& d) { describeCommon(d); }

PF_COMPONENT(Lv29);

}  // namespace pf
