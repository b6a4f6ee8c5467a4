#include "game/levels/hero/Lv10.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Kg.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv10::onStart() {
  pin1 = false;
  LankoBase = false;
  StoneBase = false;
  LankoDie = false;
  LankoWalk = false;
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

void Lv10::update() {
  // Only the fail flag is tested here: a cut after the walk has begun still
  // fails the level.
  if (LankoDie && !GameManager::isLevelFailed && !looponce) {
    looponce = true;
    GameManager::isLevelFailed = true;
    sound(&SoundManager::OnMan);
    BehaveLanko("Death", false, 1.5f);
    showHit(Lanko);
    after(1.0, &Lv10::Failedwait);
    BehaveRumo("Angry", true, 1.5f);
  }

  // The blade is blunted by the stone and the weight has nudged Lanko on.
  if (StoneBase && !GameManager::isLevelFailed && LankoWalk) {
    if (walkStep(Lanko.get(), Target.get(), 1.5f, true) && !looponce) {
      looponce = true;
      LevelClear();
    }
    if (!looponce4) {
      looponce4 = true;
      GameManager::isLevelClear = true;
      BehaveLanko("walk", true, 1.5f);
    }
  }
}

void Lv10::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
  if (sAnim) Log::info(std::string(lp ? "True" : "False") + " " + (sAnim->loop ? "True" : "False"));
}

void Lv10::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

// Every stone that touches the blade lights the stars again.
void Lv10::react(Reaction what, const Contact& c, Component& source) {
  if (StarParticals) StarParticals->setActive(true);
}

Lv10::Lv10() {
  static const Crush crushes[] = {{"Lanko", &LankoWalk, nullptr, false, true}};
  static const Cut cuts[] = {{"Lanko", &LankoDie},
                             {"Stone", &StoneBase, &SoundManager::OnStoneHit, nullptr, kNever, kNever, true}};
  declare(crushes);
  declare(cuts);
}

void Lv10::describe(Describe<Lv10>& d) { describeCommon(d); }

PF_COMPONENT(Lv10);

}  // namespace pf
