#include "game/levels/hero/Lv19.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv19::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  Dogwalk = false;
  DogAttack = false;
  LankoBase = false;
  RumoDie = false;
  LankoDie = false;
  RumoBase = false;
  DogBase = false;
  LankoWalk = false;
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
}

void Lv19::update() {}

void Lv19::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv19::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv19::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv19::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv19::describe(Describe<Lv19>& d) { describeCommon(d); }

PF_COMPONENT(Lv19);

}  // namespace pf
