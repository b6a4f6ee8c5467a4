#include "game/levels/hero/Lv30.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv30::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  CrocoDie = false;
  DogWalk = false;
  CrocoAttack = false;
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
  looponce6 = false;
  looponce7 = false;
  looponce8 = false;
  looponce9 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
  Crocodile = ObjRef(engine().find("Crocodile"));
  SAnimCroco = Ref<SkeletonAnimation>(animOf(Crocodile.get()));
}

void Lv30::update() {}

void Lv30::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv30::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv30::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, DogDie);
}

void Lv30::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) {
  play(SAnimCroco.get(), Name, lp, tm, CrocoDie);
}

void Lv30::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv30::IdaleCroco() { BehaveSAnimCroco("Idle", true, 1); }

void Lv30::describe(Describe<Lv30>& d) { describeCommon(d); }

PF_COMPONENT(Lv30);

}  // namespace pf
