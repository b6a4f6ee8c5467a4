#include "game/levels/sheep/Level15.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

using GM = GameManager;

void Level15::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 2:
      pin2 = true;
      if (lavaCount() > 9) bubbleAfter(pin, 0.8);
      if (!pin1) GM::isLevelFailed = true;
      break;
    case 3: pin3 = true; break;
    default: break;
  }
}

void Level15::everyFrame() {
  // The lava's stones lie over the sheep's goals; the sheep go through them.
  throughStones(Sheep);
  throughStones(Smallsheep);
  once(looponce, pin2 && smallsheepdie && !cleared(), [&] {
    GM::isLevelFailed = true;
    failAfter(1);
  });
  if (pin1 && pin2 && pin3 && Bigsheepcoll && !ended())
    goalWalk({.walker = &Sheep, .to = Target1.get(), .right = true, .speed = 1}, looponce2, looponce3);
  // Pin 2 before the water: the pin rule has failed the level, and the lava
  // pours onto the lamb; should it not reach it, its death still comes.
  noDeadLevel(pin2 && !pin1, &Smallsheep, 0, 2);
}

void Level15::react(Reaction what, const Contact& c, Component& source) {
  if (what == Reaction::Burn) burnt(c, Smallsheep, smallsheepdie);
}

void Level15::describe(Describe<Level15>& d) {
  describeCommon(d);
  d.field("Target1", &Level15::Target1);
}

void BaseLevel15::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Player") return;
  Level15::Bigsheepcoll = true;
  dropBody(c.otherObject);
}

PF_COMPONENT(Level15);
PF_COMPONENT(BaseLevel15);

}  // namespace pf
