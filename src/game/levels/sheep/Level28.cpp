#include "game/levels/sheep/Level28.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level28::everyFrame() {
  deathReaction(looponce, issmallDie && !cleared(), {.victim = &Smallsheep, .marker = 1});
  // The lamb is down: the big sheep walks off its ledge to it.
  if (smallsheepbase) {
    walk(Sheep, Target.get(), 1, kLeft);
    if (looponce3.take()) {
      sound(&SoundManager::PlayMixSheepClip);
      BehaveSheep2(3, "4-running sheep");
    }
  }
  // Whatever the pins, both on their bases is the clear.
  once(looponce2, Bigsheepbase && smallsheepbase && !ended(), [&] {
    LevelClear();
    announceClear();
  });
}

void Level28::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!(pin2 && pin3)) {
        fail();
        issmallDie = true;
      }
      break;
    case 2:
      pin2 = true;
      bubbleAfter(pin, 1.0);
      break;
    case 3:
      pin3 = true;
      bubbleAfter(pin, 1.0);
      break;
  }
}

void Level28::react(Reaction what, const Contact& c, Component& source) {
  if (what == Reaction::Landing) landOnBaseLevel28(c, Bigsheepbase, smallsheepbase);
}

void landOnBaseLevel28(const Contact& c, LevelStatic& Bigsheepbase, LevelStatic& smallsheepbase) {
  const std::string& tag = c.otherTag();
  if (tag == "Player") Bigsheepbase = true;
  else if (tag == "SmallSheep") smallsheepbase = true;
  else return;
  pinDown(c.otherObject);
}

PF_COMPONENT(Level28);

// The goal ground of levels 28 and 29: it tells the running level who landed.
class BaseLevel28 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Landing, c, *this);
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel28>& d) {}
};
PF_COMPONENT(BaseLevel28);

}  // namespace pf
