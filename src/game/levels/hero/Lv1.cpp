#include "game/levels/hero/Lv1.h"

#include "engine/Engine.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv1::onStart() {
  if (FailedAnim) FailedAnim->setActive(false);
  if (StarParticals) StarParticals->setActive(false);
  pin1 = false;
  LankoBase = false;
  looponce = false;
  sAnim = animOf(engine().find("Rumo"));
  SAnim2 = animOf(engine().find("Lanko"));
}

void Lv1::update() {
  if (LankoBase && !GameManager::isLevelFailed && !GameManager::isLevelClear && pin1 && !looponce) {
    looponce = true;
    GameManager::isLevelClear = true;
    LevelClear();
  }
}

// The tutorial sets the clip before the loop flag, so a changed flag only
// takes effect from the next clip.
void Lv1::BehaveRumo(const std::string& Name, bool loop, float times) {
  if (!sAnim) return;
  sAnim->setAnimationName(Name);
  sAnim->setLoop(loop);
  sAnim->setTimeScale(times);
}

void Lv1::BehaveLanko(const std::string& Name, bool loop, float times) {
  if (!SAnim2) return;
  SAnim2->setAnimationName(Name);
  SAnim2->setLoop(loop);
  SAnim2->setTimeScale(times);
}

void Lv1::pinRule(int pin, Component& tapPin) {
  switch (pin) {
    case 1:
      if (GameObject* help = engine().find("CanvasHelp"), *hand = engine().find("Hand"); help && hand) {
        help->setActive(false);
        hand->setActive(false);
      }
      break;
  }
}

Lv1::Lv1() {
  recordPins({&pin1});
  static const Landing landings[] = {{"Lanko", &LankoBase, kNever}};
  declare(landings);
}

void Lv1::describe(Describe<Lv1>& d) { describeCommon(d); }

PF_COMPONENT(Lv1);

}  // namespace pf
