#include "game/levels/hero/Lv17.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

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

void Lv17::update() {}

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

void Lv17::describe(Describe<Lv17>& d) { describeCommon(d); }

PF_COMPONENT(Lv17);

}  // namespace pf
