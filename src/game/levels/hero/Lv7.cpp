#include "game/levels/hero/Lv7.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv7::onStart() {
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

void Lv7::update() {
  if (RumoDie && !GameManager::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv7::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (LankoDie && !GameManager::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv7::Failedwait);
    BehaveRumo("Angry", true, 1.5f);
  }
  if (lavaLeft()) return;

  if (RumoBase && LankoBase && !looponce3 && !GameManager::isLevelFailed && !GameManager::isLevelClear) {
    looponce3 = true;
    GameManager::isLevelClear = true;
    LevelClear();
  }
}

void Lv7::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv7::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv7::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 3: bubbleLava(tapPin, pin4 ? 0.5 : 0.3); break;
    case 4: if (!pin3) bubble(tapPin, 0.8); break;
  }
}

Lv7::Lv7() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}, {"Rumo", &RumoBase, 0.5}};
  // Both heroes share one cry.
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss};
  declare(landings);
  declare(burns);
}

void Lv7::describe(Describe<Lv7>& d) { describeCommon(d); }

PF_COMPONENT(Lv7);

}  // namespace pf
