#include "game/levels/hero/Lv2.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv2::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  DogHit = false;
  LankoBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
}

void Lv2::update() {}

void Lv2::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv2::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv2::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv2::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv2::describe(Describe<Lv2>& d) { describeCommon(d); }

PF_COMPONENT(Lv2);

}  // namespace pf
