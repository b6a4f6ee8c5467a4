#include "game/levels/hero/Lv22.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv22::onStart() {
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

void Lv22::update() {
  using GM = GameManager;
  // The lava burns and fails by itself; the level only follows up.
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv22::Failedwait);
    dropCollider(Rumo, 0.2);
    dropBody(Rumo, 0.2);
  }
  if (LankoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv22::Failedwait);
    dropCollider(Lanko, 0.2);
    dropBody(Lanko, 0.2);
  }
  // Both home, and the last of the lava cleared away.
  if (RumoBase && LankoBase && !lavaLeft() && !looponce3) {
    looponce3 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
}

void Lv22::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv22::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv22::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubble(tapPin, 0.2); break;
  }
}

Lv22::Lv22() {
  recordPins({nullptr, &pin2});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}, {"Rumo", &RumoBase, 0}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

void Lv22::describe(Describe<Lv22>& d) { describeCommon(d); }

PF_COMPONENT(Lv22);

}  // namespace pf
