#include "game/levels/hero/Lv9.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv9::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  LankoDie = false;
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
}

void Lv9::update() {
  if (RumoDie && !GameManager::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv9::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (LankoDie && !GameManager::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv9::Failedwait);
    BehaveRumo("Angry", true, 1.5f);
  }
  if (lavaLeft()) return;

  if (RumoBase && pin1 && pin2 && pin3 && !looponce3 && !GameManager::isLevelFailed && !GameManager::isLevelClear) {
    looponce3 = true;
    GameManager::isLevelClear = true;
    LevelClear();
  }
}

void Lv9::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv9::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv9::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: bubble(tapPin, pin4 ? 1.2 : 0.6); break;
    case 3: if (!pin1) bubbleLava(tapPin, 0.1); break;
  }
}

Lv9::Lv9() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

void Lv9::describe(Describe<Lv9>& d) { describeCommon(d); }

PF_COMPONENT(Lv9);

}  // namespace pf
