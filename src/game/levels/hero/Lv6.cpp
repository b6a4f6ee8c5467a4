#include "game/levels/hero/Lv6.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv6::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  DogHit = false;
  DogAttack = false;
  RumoBase = false;
  LankoBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  looponce6 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
}

void Lv6::update() {}

void Lv6::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv6::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv6::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv6::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv6::describe(Describe<Lv6>& d) { describeCommon(d); }

PF_COMPONENT(Lv6);

}  // namespace pf
