#include "game/levels/hero/Lv5.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"
#include "game/mechanics/VillanAttack.h"

namespace pf {

void Lv5::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  Villattack = false;
  LankoDie = false;
  VillanDie = false;
  RumoDie = false;
  RumoBase = false;
  LankoBase = false;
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
  Villan = ObjRef(engine().find("Villan"));
  SAnimVillan = Ref<SkeletonAnimation>(animOf(Villan.get()));
}

void Lv5::update() {
  // Lava has already blackened the hero and failed the level.
  if (RumoDie && !GameManager::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv5::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (LankoDie && !GameManager::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv5::Failedwait);
    BehaveRumo("Angry", true, 1.5f);
  }

  // Lanko dropped into the villain's reach.
  if (Villattack && !GameManager::isLevelClear && !GameManager::isLevelFailed && Villan && !looponce3 &&
      !isHit(Villan)) {
    looponce3 = true;
    BehaveVillan("Attack", false, 1.5f);
    sound(&SoundManager::OnMan);
    GameManager::isLevelFailed = true;
    showHit(Lanko);
    after(1.0, &Lv5::Failedwait);
    after(1.0, &Lv5::IdaleVillan);
    after(0.3, &Lv5::RumoDeathWait);
    BehaveRumo("Angry", true, 1.5f);
  }

  if (pin1 && pin2 && pin3 && pin4 && !Villan && !lavaLeft() && RumoBase && LankoBase && !looponce4 &&
      !GameManager::isLevelFailed && !GameManager::isLevelClear) {
    looponce4 = true;
    GameManager::isLevelClear = true;
    after(0.6, &Lv5::ClearWait);
  }
}

void Lv5::ClearWait() { LevelClear(); }

// The villain's victim in this level is Lanko.
void Lv5::RumoDeathWait() { BehaveLanko("Death", false, 1.5f); }

void Lv5::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv5::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv5::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv5::IdaleVillan() { BehaveVillan("Idle", true, 1); }

void Lv5::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 3: bubble(tapPin, 1.0); break;
    case 4: bubbleLava(tapPin, 0.5); break;
  }
}

Lv5::Lv5() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  static const Catch catches[] = {{"Lanko", &Villattack, Catch::PassesThrough}};
  // Both heroes share one cry.
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss, kLavaBurnsVillan};
  declare(landings);
  declare(catches);
  declare(burns);
}

void Lv5::describe(Describe<Lv5>& d) { describeCommon(d); }

PF_COMPONENT(Lv5);

}  // namespace pf
