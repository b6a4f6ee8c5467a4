#include "game/levels/hero/Lv28.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv28::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  Dogwalk = false;
  LankoDie = false;
  VillanDie = false;
  LankoBase = false;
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
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Villan = ObjRef(engine().find("Villan"));
  SAnimVillan = Ref<SkeletonAnimation>(animOf(Villan.get()));
  Dog = ObjRef(engine().find("Dog"));
  SanimDog = Ref<SkeletonAnimation>(animOf(Dog.get()));
}

void Lv28::update() {}

void Lv28::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv28::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv28::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv28::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv28::DogIdle() { BehaveDog("Idle", true, 1.2f); }

void Lv28::describe(Describe<Lv28>& d) { describeCommon(d); }

PF_COMPONENT(Lv28);

}  // namespace pf
