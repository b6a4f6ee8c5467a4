#include "game/levels/hero/Lv13.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv13::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  DogDie = false;
  RumoDie = false;
  RumoBase = false;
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

void Lv13::update() {
  using GM = GameManager;
  if (DogDie && !looponce) {
    looponce = true;
    BehaveDog("Death", false, 1.2f);
    showHit(Dog);
    showAt(StarParticals, pos);
    engine().destroy(Dog.get(), 0.8);
  }
  if (RumoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    BehaveLanko("Angry", true, 1.5f);
    BehaveRumo("Death", false, 1.5f);
    showHit(Rumo);
    after(1.0, &Lv13::Failedwait);
    showAt(StarParticals, pos);
  }
  // Down on his base with the dog gone, Rumo turns and walks left to Lanko.
  if (RumoBase && !Dog && pin3 && !GM::isLevelFailed) {
    if (Rumo) Rumo->setLocalScale({-0.7f, 0.7f});
    if (walkStep(Rumo.get(), Target.get(), 1.5f, false) && !looponce3) {
      looponce3 = true;
      LevelClear();
    }
    if (!looponce4) {
      looponce4 = true;
      GM::isLevelClear = true;
      BehaveRumo("Walk", true, 1.5f);
    }
  }
}

void Lv13::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv13::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv13::BehaveDog(const std::string& Name, bool lp, float tm) {
  play(SanimDog.get(), Name, lp, tm, false);
}

void Lv13::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: if (pin2) fail(); break;
  }
}

Lv13::Lv13() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Cut cuts[] = {{"Dog", &DogDie, &SoundManager::OnDogDeth, &pos, 0.5, 0.3},
                             {"Rumo", &RumoDie, &SoundManager::OnMan, &pos, 0.3}};
  declare(landings);
  declare(cuts);
}

void Lv13::describe(Describe<Lv13>& d) { describeCommon(d); }

PF_COMPONENT(Lv13);

}  // namespace pf
