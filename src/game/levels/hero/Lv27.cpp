#include "game/levels/hero/Lv27.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Kg.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv27::onStart() {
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

void Lv27::update() {
  // The weight lands on the dog.
  if (DogHit && !looponce) {
    looponce = true;
    BehaveDog("Death", false, 1.2f);
    sound(&SoundManager::OnDogDeth);
    sound(&SoundManager::OnMetalHit);
    showHit(Dog);
    dropCollider(Dog);
    engine().destroy(Dog.get(), 1.0);
    if (StarParticals) StarParticals->setActive(true);
  }
  // The dog gone, Rumo walks right to Lanko. Nothing in this level can fail.
  if (RumoBase && !Dog) {
    if (walkStep(Rumo.get(), Target.get(), 1.5f, true) && !looponce6) {
      looponce6 = true;
      LevelClear();
    }
    if (!looponce5) {
      looponce5 = true;
      GameManager::isLevelClear = true;
      BehaveRumo("Walk", true, 1.5f);
    }
  }
}

void Lv27::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv27::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv27::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

Lv27::Lv27() {
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Crush crushes[] = {{"Dog", &DogHit}};
  declare(landings);
  declare(crushes);
}

void Lv27::describe(Describe<Lv27>& d) { describeCommon(d); }

PF_COMPONENT(Lv27);

}  // namespace pf
