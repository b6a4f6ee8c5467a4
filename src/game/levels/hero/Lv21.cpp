#include "game/levels/hero/Lv21.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv21::onStart() {
  pin1 = false;
  pin2 = false;
  LankoBase = false;
  StoneBase = false;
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

void Lv21::update() {
  using GM = GameManager;
  // Nothing happens before Rumo is down on his base.
  if (!RumoBase) return;
  // With the stone on the blade the way is safe: Rumo loses his physics, so
  // the blade can no longer cut him, and the clear holds from now on.
  if (StoneBase) {
    dropCollider(Rumo);
    dropBody(Rumo);
    GM::isLevelClear = true;
  }
  // Rumo sets off left as soon as he lands, stone or no stone; at the end
  // he waits for the stone.
  if (walkStep(Rumo.get(), Target.get(), 1.5f, false) && !looponce3 && StoneBase) {
    looponce3 = true;
    GM::isLevelClear = true;
    LevelClear();
  }
  if (!looponce2) {
    looponce2 = true;
    BehaveRumo("Walk", true, 1.5f);
  }
  // Walked into the bare blade. Reported whatever the clear says.
  if (RumoDie && !looponce) {
    Log::info("ff");
    looponce = true;
    GM::isLevelFailed = true;
    sound(&SoundManager::OnMan);
    BehaveRumo("Death", false, 1.5f);
    showHit(Rumo);
    after(1.0, &Lv21::Failedwait);
    BehaveLanko("Angry", true, 1.5f);
  }
}

void Lv21::BehaveRumo(const std::string& Name, bool lp, float tm) {
  play(sAnim.get(), Name, lp, tm, false);
}

void Lv21::BehaveLanko(const std::string& Name, bool lp, float tm) {
  play(SAnim2.get(), Name, lp, tm, false);
}

void Lv21::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 2: if (!pin1 && !StoneBase) fail(); break;
  }
}

// Every stone that touches the blade lights the stars again.
void Lv21::react(Reaction what, const Contact& c, Component& source) {
  if (StarParticals) StarParticals->setActive(true);
}

Lv21::Lv21() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, kNever}};
  static const Cut cuts[] = {{"Rumo", &RumoDie},
                             {"Stone", &StoneBase, &SoundManager::OnStoneHit, nullptr, kNever, kNever, true}};
  declare(landings);
  declare(cuts);
}

void Lv21::describe(Describe<Lv21>& d) { describeCommon(d); }

PF_COMPONENT(Lv21);

}  // namespace pf
