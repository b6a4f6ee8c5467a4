#include "game/levels/sheep/Level14.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

using GM = GameManager;

void Level14::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!pin2 && lavaCount() > 9) GM::isLevelFailed = true;
      break;
    case 2:
      pin2 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 3:
      pin3 = true;
      if (lavaCount() > 9) bubbleAfter(pin, 0.8);
      break;
    case 4:
      pin4 = true;
      if (lavaCount() > 9) bubbleAfter(pin, 0.8);
      break;
    default: break;
  }
}

void Level14::everyFrame() {
  // The lava's stones lie over the sheep's goals; the sheep go through them.
  throughStones(Sheep);
  throughStones(Smallsheep);
  once(looponce, pin1 && bisheepdie, [&] {
    GM::isLevelFailed = true;
    failAfter(1);
  });
  once(looponce2, (pin3 || pin4) && smallsheepdie, [&] {
    GM::isLevelFailed = true;
    failAfter(1);
  });
  if (Bigsheepbase && !ended() && !lavaLeft()) {
    Log::debug(gameObject()->name + "Walk Here...");
    goalWalk({.walker = &Sheep, .to = Target1.get(), .right = true, .speed = 1}, looponce3, looponce4);
  }
  // Pin 1 before the water: the pin rule has failed the level, and the big
  // sheep drops into the lava; should it not reach it, its death still comes.
  noDeadLevel(pin1 && !pin2, &Sheep, 0, 2);
}

void Level14::react(Reaction what, const Contact& c, Component& source) {
  if (what == Reaction::Burn) burnt(c, Sheep, bisheepdie) || burnt(c, Smallsheep, smallsheepdie);
}

void Level14::describe(Describe<Level14>& d) {
  describeCommon(d);
  d.field("Target1", &Level14::Target1);
}

void BaseLevel14::onContactBegin(const Contact& c) {
  if (c.otherTag() == "Player") Level14::Bigsheepbase = true;
}

PF_COMPONENT(Level14);
PF_COMPONENT(BaseLevel14);

}  // namespace pf
