#include "game/levels/hero/Lv17.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/CommanBomb.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv17::onStart() {
  pin1 = false;
  pin2 = false;
  pin3 = false;
  RumoBase = false;
  RumoDie = false;
  SnakeDie = false;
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
  Snake = ObjRef(engine().find("Snake"));
  SAnimSnake = Ref<SkeletonAnimation>(animOf(Snake.get()));
}

void Lv17::update() {
  using GM = GameManager;
  if (SnakeDie && !GM::isLevelClear && !looponce) {
    looponce = true;
    BehaveSnake("Die", false, 1);
    showHit(Snake);
    sound(&SoundManager::OnExp);
    showAt(StarParticals, pos + Vec3{-0.3f, -0.3f, 0});
    engine().destroy(Snake.get(), 1.0);
  }
  // Rumo came down while the snake was still there (pin 1 before pin 2).
  if (RumoDie && !GM::isLevelClear && !looponce2) {
    looponce2 = true;
    after(0.3, &Lv17::SnakeFight);
    dropCollider(Snake);
    dropBody(Snake);
  }
  // The pin may have announced the clear already, so only the failure is
  // tested here.
  if (RumoBase && !Snake && !GM::isLevelFailed && !looponce3) {
    looponce3 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
}

void Lv17::SnakeFight() {
  sound(&SoundManager::OnSnake);
  BehaveSnake("FIGHT", false, 0.5f);
  after(0.5, &Lv17::RumoDeathWait);
  after(1.0, &Lv17::IdaleSnake);
}

void Lv17::RumoDeathWait() {
  BehaveRumo("Death", false, 1.5f);
  sound(&SoundManager::OnMan);
  showHit(Rumo);
  after(1.0, &Lv17::Failedwait);
  BehaveLanko("Angry", true, 1.5f);
}

void Lv17::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv17::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv17::BehaveSnake(const std::string& Name, bool lp, float tm) {
  play(SAnimSnake.get(), Name, lp, tm, SnakeDie);
}

void Lv17::IdaleSnake() { BehaveSnake("idle", true, 0.5f); }

void Lv17::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1:
      if (!pin2) failWith(RumoDie);
      // With the bomb already spent the way is open: clear at once.
      else if (!exists("Bomb")) announceClear();
      break;
  }
}

Lv17::Lv17() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, 0.5}};
  static const Blast blasts[] = {{"Snake", &SnakeDie, &pos, Blast::PinnedDown, 0.5}};
  declare(landings);
  declare(blasts);
}

void Lv17::describe(Describe<Lv17>& d) { describeCommon(d); }

PF_COMPONENT(Lv17);

}  // namespace pf
