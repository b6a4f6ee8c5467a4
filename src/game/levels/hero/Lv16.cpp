#include "game/levels/hero/Lv16.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv16::onStart() {
  pin2 = false;
  LankoBase = false;
  RumoDie = false;
  RumoBase = false;
  LankoDie = false;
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
}

void Lv16::update() {}

void Lv16::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv16::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv16::describe(Describe<Lv16>& d) { describeCommon(d); }

PF_COMPONENT(Lv16);

}  // namespace pf
