#include "game/levels/hero/Lv4.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void Lv4::onStart() {
  pin1 = false;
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

void Lv4::update() {
  if (pin1 && !GameManager::isLevelFailed && !lavaLeft()) WalkRumo();
}

// Rumo sets off over the cooled stone once every lava drop has been cleared.
void Lv4::WalkRumo() {
  if (lavaLeft()) return;
  if (walkStep(Rumo.get(), Target.get(), 1.5f, true) && !looponce2) {
    looponce2 = true;
    LevelClear();
  }
  if (!looponce) {
    looponce = true;
    GameManager::isLevelClear = true;
    BehaveRumo("Walk", true, 1.5f);
  }
}

void Lv4::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv4::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv4::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1: bubble(tapPin, 1.2); break;
  }
}

Lv4::Lv4() {
  recordPins({&pin1});
}

void Lv4::describe(Describe<Lv4>& d) { describeCommon(d); }

PF_COMPONENT(Lv4);

}  // namespace pf
