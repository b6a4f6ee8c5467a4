#include "game/levels/sheep/Level20.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level19Colliders.h"
#include "game/mechanics/Contacts.h"

namespace pf {

using GM = GameManager;

void Level20::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      bubbleAfter(pin, 1.2);
      break;
    case 2:
      pin2 = true;
      if (!pin3) GM::isLevelFailed = true;
      break;
    case 3: pin3 = true; break;
    default: break;
  }
}

void Level20::everyFrame() {
  // The big sheep came down onto the bomb.
  once(looponce, pin2 && !pin3 && isbomb, [&] {
    showAt(Exp, Exppos);
    sound(&SoundManager::PlayMixSheepClip);
    if (Sheep.anim) Sheep.anim->enabled = false;
    Sheep.mark(0);
    after(1.0, &SheepLevel::Expwait);
    failAfter(1);
  });
  // The lion walks out of its den; it has met the bomb on the way, and
  // goes up in the blast where the bomb lay.
  if (!pin2 && pin3 && exists("Lion")) {
    if (walk(Lion, Target.get(), 1, true))
      threatDeath(looponce3, true,
                  {.threat = &Lion, .at = Exppos, .hide = true, .sounds = {&SoundManager::OnLionDath}, .marker = 0,
                   .destroyAfter = 1.0});
    if (looponce2.take()) BehavLion(2, "Walk");
  }
  directClear(looponce4, pin2 && pin3 && Bigsheepbase && !exists("Lion"));
}

void Level20::react(Reaction what, const Contact& c, Component& source) {
  auto* bomb = dynamic_cast<BombLevel19*>(&source);
  const std::string& tag = c.otherTag();
  if (what != Reaction::Bomb || !bomb || (tag != "Lion" && tag != "Player") || !bomb->goesOff(c, Exppos)) return;
  isbomb = true;
  // On the lion it takes its body; on the big sheep it ends the level.
  if (tag == "Lion") pinDown(c.otherObject);
  else GM::isLevelFailed = true;
}

void Level20::describe(Describe<Level20>& d) {
  describeCommon(d);
  d.field("Target", &Level20::Target);
}

void BaseLevel20::onContactBegin(const Contact& c) {
  if (c.otherTag() == "Player") Level20::Bigsheepbase = true;
}

PF_COMPONENT(Level20);
PF_COMPONENT(BaseLevel20);

}  // namespace pf
