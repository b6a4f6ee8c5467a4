#include "game/levels/sheep/Level30.h"

#include "game/feedback/Feedback.h"

namespace pf {

void Level30::everyFrame() {
  // Nothing left to stop the knife: the level is lost.
  once(looponce, issmallDie && !cleared(), [&] {
    failAfter(1);
    fail();
  });
  // The knife came down the chute with the lamb still on its ledge.
  once(looponce, ismallDieKnife && !cleared() && !pin3, [&] {
    fail();
    BehaveSheep3(3, "4-die");
    failAfter(1);
    sound(&SoundManager::PlayMixSheepClip);
    Smallsheep.mark(1);
  });
  // Down on its base the lamb walks to the big sheep, and waits there for
  // the knife to strike the boulder.
  if (smallsheepbase)
    goalWalk({.walker = &Smallsheep,
              .to = Target.get(),
              .right = kRight,
              .bleat = false,
              .announce = Announce::Controller,
              .ready = Isstone && !failed()},
             looponce4, looponce2);
  once(looponce3, Isstone, [&] {
    if (Exp) Exp->setActive(true);
    sound(&SoundManager::OnStoneHit);
    showAt(Exp, Exppos);
  });
}

void Level30::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      // With the lamb away and the boulder in place, the knife can only win.
      if (!pin2) {
        if (!pin3) fail();
        else announceClear();
      }
      break;
    case 2:
      pin2 = true;
      bubbleAfter(pin, 0.5);
      if (!pin1) {
        fail();
        issmallDie = true;
      }
      break;
    case 3: pin3 = true; break;
  }
}

void Level30::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Knife) return;
  const std::string& tag = c.otherTag();
  if (tag == "SmallSheep") {
    ismallDieKnife = true;
  } else if (tag == "Stone") {
    Exppos = c.otherObject->position();
    Isstone = true;
  }
}

PF_COMPONENT(Level30);

// The lamb's goal ground only notes its landing.
class BaseLevel30 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    if (c.otherTag() == "SmallSheep") Level30::smallsheepbase = true;
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel30>& d) {}
};
PF_COMPONENT(BaseLevel30);

}  // namespace pf
