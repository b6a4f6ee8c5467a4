#include "game/levels/hero/Lv1.h"

#include "engine/Engine.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv1::onStart() { startLevel("Lv1"); }

void Lv1::update() { directClear(looponce, LankoBase && pin1); }

// The tutorial sets the clip before the loop flag, so a changed flag only
// takes effect from the next clip.
void Lv1::BehaveRumo(const std::string& Name, bool loop, float times) { clipFirst(Rumo, Name, loop, times); }
void Lv1::BehaveLanko(const std::string& Name, bool loop, float times) { clipFirst(Lanko, Name, loop, times); }

void Lv1::clipFirst(const Actor& who, const std::string& clip, bool loop, float times) {
  if (!who.anim) return;
  who.anim->setAnimationName(clip);
  who.anim->setLoop(loop);
  who.anim->setTimeScale(times);
}

void Lv1::pinRule(int pin, Component& tapPin) {
  // The tutorial's pin also puts the help overlay away.
  if (pin != 1) return;
  if (GameObject* help = engine().find("CanvasHelp"), *hand = engine().find("Hand"); help && hand) {
    help->setActive(false);
    hand->setActive(false);
  }
}

Lv1::Lv1() {
  recordPins({&pin1});
  static const Landing landings[] = {{"Lanko", &LankoBase, kNever}};
  declare(landings);
}

PF_COMPONENT(Lv1);

}  // namespace pf
