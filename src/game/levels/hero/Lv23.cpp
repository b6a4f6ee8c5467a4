#include "game/levels/hero/Lv23.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv23::onStart() {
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

void Lv23::update() {
  using GM = GameManager;
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv23::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (LankoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv23::Failedwait);
    BehaveRumo("Angry", true, 1.5f);
  }
  // The villain burnt away and Rumo home: Lanko walks over to him. The walk
  // shares its arrival guard with Rumo's burn above, which it excludes.
  if (RumoBase && !Villan && !GM::isLevelFailed && pin3) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, false) && LankoBase && !looponce) {
      looponce = true;
      after(0.3, &Lv23::LevelClear);
    }
    if (!looponce4) {
      looponce4 = true;
      GM::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv23::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv23::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv23::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv23::IdaleVillan() { BehaveVillan("Idle", true, 1); }

void Lv23::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: bubbleLava(tapPin, 0.3); break;
    case 3: if (!pin2) bubbleLava(tapPin, 0.1); break;
    case 4: bubble(tapPin, 0.2); break;
  }
}

// Lanko, down on his base, settles into his idle.
void Lv23::react(Reaction what, const Contact& c, Component& source) { BehaveLanko("Idle", true, 1.5f); }

Lv23::Lv23() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  // Lanko settles into his idle as he lands (react).
  static const Landing landings[] = {{"Lanko", &LankoBase, 0, true}, {"Rumo", &RumoBase, 0}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2, kLavaBurnsVillan};
  declare(landings);
  declare(burns);
}

void Lv23::describe(Describe<Lv23>& d) { describeCommon(d); }

PF_COMPONENT(Lv23);

}  // namespace pf
