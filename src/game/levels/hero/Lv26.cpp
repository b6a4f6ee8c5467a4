#include "game/levels/hero/Lv26.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv26::onStart() {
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

void Lv26::update() {
  using GM = GameManager;
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv26::Failedwait);
  }
  if (LankoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv26::Failedwait);
  }
  // Rumo down on his base without a burn.
  if (RumoBase && !GM::isLevelFailed && !GM::isLevelClear && !isHit(Rumo) && !looponce3) {
    looponce3 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
}

void Lv26::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv26::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv26::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubble(tapPin, 0.2); break;
    case 3: if (pin2 && !pin4) bubble(tapPin, 0.2); break;
    case 4: if (pin2 && !pin3) bubble(tapPin, 0.2); break;
  }
}

Lv26::Lv26() {
  recordPins({nullptr, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

void Lv26::describe(Describe<Lv26>& d) { describeCommon(d); }

PF_COMPONENT(Lv26);

}  // namespace pf
