#include "game/levels/hero/Lv11.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv11::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  DogHit = false;
  LankoBase = false;
  DogDie = false;
  RumoDie = false;
  DogAttack = false;
  RumoBase = false;
  DogBase = false;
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

void Lv11::update() {}

void Lv11::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv11::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv11::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, DogDie);
}

void Lv11::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv11::describe(Describe<Lv11>& d) { describeCommon(d); }

PF_COMPONENT(Lv11);

}  // namespace pf
