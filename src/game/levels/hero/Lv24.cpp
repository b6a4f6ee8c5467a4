#include "game/levels/hero/Lv24.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv24::onStart() {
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

void Lv24::update() {
  using GM = GameManager;
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv24::Failedwait);
    dropCollider(Rumo, 0.2);
    dropBody(Rumo, 0.2);
  }
  if (LankoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv24::Failedwait);
    dropCollider(Lanko, 0.2);
    dropBody(Lanko, 0.2);
  }
  // Both down, Lanko's shelf opened and no lava left: Rumo walks right to him.
  if (LankoBase && pin1 && RumoBase && !lavaLeft() && !GM::isLevelFailed) {
    if (walkStep(Rumo.get(), Target.get(), 1.5f, true) && !looponce3) {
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

void Lv24::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, RumoDie);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv24::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv24::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubble(tapPin, 0.2); break;
    case 3: bubble(tapPin, 0.2); break;
    case 4: if (pin3) bubble(tapPin, 0.2); break;
  }
}

Lv24::Lv24() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Lanko", &LankoBase, 0}, {"Rumo", &RumoBase, kNever}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2};
  declare(landings);
  declare(burns);
}

void Lv24::describe(Describe<Lv24>& d) { describeCommon(d); }

PF_COMPONENT(Lv24);

}  // namespace pf
