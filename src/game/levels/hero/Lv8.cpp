#include "game/levels/hero/Lv8.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/VillanAttack.h"

namespace pf {

void Lv8::onStart() {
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

void Lv8::update() {
  if (Villattack && !GameManager::isLevelClear && !GameManager::isLevelFailed && Villan && !looponce &&
      !isHit(Villan)) {
    GameManager::isLevelFailed = true;
    looponce = true;
    BehaveVillan("Attack", false, 1.5f);
    sound(&SoundManager::OnMan);
    showHit(Lanko);
    after(1.0, &Lv8::Failedwait);
    after(1.0, &Lv8::IdaleVillan);
    after(0.3, &Lv8::RumoDeathWait);
    BehaveRumo("Angry", true, 1.5f);
  }

  if (LankoBase && !looponce2 && !GameManager::isLevelFailed && !GameManager::isLevelClear) {
    looponce2 = true;
    GameManager::isLevelClear = true;
    LevelClear();
  }
}

// The villain's victim in this level is Lanko.
void Lv8::RumoDeathWait() { BehaveLanko("Death", false, 1.5f); }

void Lv8::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv8::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv8::BehaveVillan(const std::string& Name, bool lp, float tm) {
  play(SAnimVillan.get(), Name, lp, tm, VillanDie);
}

void Lv8::IdaleVillan() { BehaveVillan("Idle", true, 1); }

Lv8::Lv8() {
  static const Landing landings[] = {{"Lanko", &LankoBase, 0.5}};
  static const Catch catches[] = {{"Lanko", &Villattack, Catch::PinnedDown}};
  declare(landings);
  declare(catches);
}

void Lv8::describe(Describe<Lv8>& d) { describeCommon(d); }

PF_COMPONENT(Lv8);

}  // namespace pf
