/*
 * Turns knife and boulder contacts into flags that the frame loop acts on. The pin handler decides
 * failure at the pull itself, while react only records what touched what.
 */
#include "game/levels/sheep/Level26.h"

#include "game/feedback/Feedback.h"

namespace pf {

// The death reaction is told not to fail the level, because pulling pin 1 before pin 2 has already
// done so.
void Level26::everyFrame() {
  // The knife came down with nothing between it and the big sheep.
  deathReaction(looponce, pin1 && !pin2 && !cleared() && isbigdie, {.victim = &Sheep, .marker = 1, .fail = false});
  // The knife struck the boulder.
  once(looponce2, Isstone, [&] {
    if (Exp) Exp->setActive(true);
    sound(&SoundManager::OnStoneHit);
    showAt(Exp, Exppos);
  });
  if (pin1 && pin2 && !ended() && Bigsheepbase)
    goalWalk({.walker = &Sheep, .to = Target.get(), .right = kLeft, .bleatFirst = true}, looponce4, looponce3);
}

void Level26::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!pin2) fail();
      break;
    case 2: pin2 = true; break;
  }
}

void Level26::react(Reaction what, const Contact& c, Component& source) {
  const std::string& tag = c.otherTag();
  if (what == Reaction::Knife) {
    if (tag == "Player") {
      isbigdie = true;
    } else if (tag == "Stone") {
      // The boulder's position is stored at the strike, so the effect appears there on a later
      // frame.
      Exppos = c.otherObject->position();
      Isstone = true;
    }
  } else if (what == Reaction::Stone && tag == "Player") {
    Bigsheepbase = true;
  }
}

PF_COMPONENT(Level26);

}  // namespace pf
