#include "game/levels/sheep/Level29.h"

#include "game/feedback/Feedback.h"
#include "game/levels/sheep/Level28.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level29::everyFrame() {
  deathReaction(looponce, isbigdie && !cleared(), {.victim = &Sheep});
  // The big sheep stands guard on its base: the lamb walks to its own.
  if (Bigsheepbase && !lavaLeft() && !failed() && !Sheep.hit()) {
    walk(Smallsheep, Target.get(), 1, kRight);
    if (looponce2.take()) BehaveSheep3(1, "2-running");
    once(looponce5, smallsheepbase && Bigsheepbase && !lavaLeft() && !failed(), [&] {
      LevelClear();
      announceClear();
    });
  }
  // The lamb's gate opened first: it walks to the tiger alone.
  if (pin3 && !pin1 && !pin2 && Actor::named("Tiger").alive()) {
    walk(Smallsheep, Target.get(), 1, kRight);
    if (looponce3.take()) BehaveSheep3(1, "2-running");
    once(looponce4, smallsheepbase, [&] {
      BehaveSheep3(0, "1-idle");
      after(0.3, &Level29::SmallSheepDie);
      fail();
      sound(&SoundManager::OnLionAtteck);
      BehaveTiger(3, "attack");
    });
  }
}

void Level29::SmallSheepDie() {
  Smallsheep.mark(1);
  failAfter(0.5);
  after(0.4, &Level29::TigerIdeal);
  sound(&SoundManager::PlayMixSheepClip);
  BehaveSheep3(3, "4-die");
}

void Level29::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1: pin1 = true; break;
    case 2:
      pin2 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 3:
      bubbleAfter(pin, pin2 ? 1.2 : 0.3);
      pin3 = true;
      if (!pin1 && !pin2 && Actor::named("Tiger").alive()) fail();
      break;
  }
}

// Level 29's bases are level 28's. The big sheep's lies in the lava pit: let
// down before the water has turned the lava, it lands in the lava.
void Level29::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Landing) return;
  landOnBaseLevel28(c, Bigsheepbase, smallsheepbase);
  if (c.otherTag() == "Player" && lavaLeft() && !ended()) {
    isbigdie = true;
    fail();
  }
}

PF_COMPONENT(Level29);

// The tiger lets both sheep through.
class TigerLevel29 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    const std::string& tag = c.otherTag();
    if (tag == "SmallSheep" || tag == "Player") passThrough(c.otherObject, gameObject());
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<TigerLevel29>& d) {}
};
PF_COMPONENT(TigerLevel29);

}  // namespace pf
