#include "game/levels/hero/Lv12.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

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

void Lv12::update() {}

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

void Lv12::describe(Describe<Lv12>& d) { describeCommon(d); }

PF_COMPONENT(Lv12);

}  // namespace pf
