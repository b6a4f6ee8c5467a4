#include "game/levels/hero/Lv15.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv15::onStart() {
  pin1 = false;
  LankoBase = false;
  RumoDie = false;
  RumoBase = false;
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

// Lava burns Rumo by itself (the lava raises the failure); the level only
// follows with the fail sequence.
void Lv15::update() {
  using GM = GameManager;
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv15::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (RumoBase && !GM::isLevelFailed && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
}

void Lv15::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv15::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

Lv15::Lv15() {
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Burns burns{&RumoDie};
  declare(landings);
  declare(burns);
}

void Lv15::describe(Describe<Lv15>& d) { describeCommon(d); }

PF_COMPONENT(Lv15);

}  // namespace pf
