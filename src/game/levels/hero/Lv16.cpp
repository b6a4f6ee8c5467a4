#include "game/levels/hero/Lv16.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv16::onStart() {
  pin2 = false;
  LankoBase = false;
  RumoDie = false;
  RumoBase = false;
  LankoDie = false;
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

// Lava burns either hero by itself; the level follows with the fail
// sequence, and clears only while neither hero has been hit.
void Lv16::update() {
  using GM = GameManager;
  if (RumoDie && !looponce) {
    looponce = true;
    after(1.0, &Lv16::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (LankoDie && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv16::Failedwait);
    BehaveRumo("Angry", true, 1.5f);
  }
  if (RumoBase && !GM::isLevelFailed && !GM::isLevelClear && !isHit(Lanko) && !isHit(Rumo) &&
      !looponce3) {
    looponce3 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
}

void Lv16::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv16::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv16::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubbleLava(tapPin, 0.1); break;
  }
}

Lv16::Lv16() {
  recordPins({nullptr, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

void Lv16::describe(Describe<Lv16>& d) { describeCommon(d); }

PF_COMPONENT(Lv16);

}  // namespace pf
