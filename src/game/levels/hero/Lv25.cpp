#include "game/levels/hero/Lv25.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/NewLava.h"

namespace pf {

void Lv25::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  pin4 = false;
  CrocoWalk = false;
  LankoDie = false;
  CorcoDie = false;
  RumoDie = false;
  LankoBase = false;
  CrocoAttack = false;
  RumoBase = false;
  hideEffects();
  looponce = false;
  looponce2 = false;
  looponce3 = false;
  looponce4 = false;
  looponce5 = false;
  looponc6 = false;
  looponce7 = false;
  Rumo = ObjRef(engine().find("Rumo"));
  sAnim = Ref<SkeletonAnimation>(animOf(Rumo.get()));
  Lanko = ObjRef(engine().find("Lanko"));
  SAnim2 = Ref<SkeletonAnimation>(animOf(Lanko.get()));
  Crocodile = ObjRef(engine().find("Crocodile"));
  SAnimCroco = Ref<SkeletonAnimation>(animOf(Crocodile.get()));
}

void Lv25::update() {
  using GM = GameManager;
  if (RumoDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    after(1.0, &Lv25::Failedwait);
    dropCollider(Rumo, 0.2);
    dropBody(Rumo, 0.2);
    BehaveLanko("Angry", true, 1.5f);
  }
  if (LankoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(1.0, &Lv25::Failedwait);
    dropCollider(Lanko, 0.2);
    dropBody(Lanko, 0.2);
    BehaveRumo("Angry", true, 1.5f);
  }
  // Let loose while Rumo is in reach, the crocodile snaps at him where it lies.
  if (CrocoAttack && !GM::isLevelClear && !looponce3) {
    looponce3 = true;
    dropCollider(Crocodile);
    after(0.5, &Lv25::WaitAttack);
  }
  // Lava gone and the crocodile burnt away: Lanko walks right to Rumo.
  if (RumoBase && !lavaLeft() && !Crocodile && !GM::isLevelFailed) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, true) && !looponce7) {
      looponce7 = true;
      LevelClear();
    }
    if (!looponc6) {
      looponc6 = true;
      GM::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv25::WaitAttack() {
  BehaveSAnimCroco("Attack", false, 1.5f);
  after(0.5, &Lv25::RumoDieCroco);
  after(0.6, &Lv25::IdaleCroco);
}

void Lv25::RumoDieCroco() {
  BehaveLanko("Angry", true, 1.5f);
  BehaveRumo("Death", false, 1.5f);
  showHit(Rumo);
  sound(&SoundManager::OnMan);
  after(1.0, &Lv25::Failedwait);
  after(0.6, &Lv25::IdaleCroco);
}

void Lv25::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv25::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, LankoDie);
}

void Lv25::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) {
  play(SAnimCroco.get(), Name, lp, tm, false);
}

void Lv25::IdaleCroco() { BehaveSAnimCroco("Idle", true, 1); }

void Lv25::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1:       if (exists("Crocodile") && ((!pin3 && !pin4) || (pin2 && pin3) || (pin2 && pin4))) failWith(CrocoAttack); break;
    case 2: bubble(tapPin, 0.2); break;
    case 3: if (!pin4) bubbleLava(tapPin, 0.1); break;
    case 4: if (!pin3) bubbleLava(tapPin, 0.1); break;
  }
}

Lv25::Lv25() {
  recordPins({&pin1, &pin2, &pin3, &pin4});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Burns burns{&RumoDie, &LankoDie, &GameManager::isbibss2, kLavaBurnsCroco};
  declare(landings);
  declare(burns);
}

void Lv25::describe(Describe<Lv25>& d) { describeCommon(d); }

PF_COMPONENT(Lv25);

}  // namespace pf
