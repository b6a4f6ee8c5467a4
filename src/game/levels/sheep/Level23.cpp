#include "game/levels/sheep/Level23.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level23::everyFrame() {
  // The big sheep let down too soon: into the lava, or to the fox.
  deathReaction(looponce, isbigdie && !cleared(), {.victim = &Sheep});
  if (looponce && Fox.alive() && looponce6.take()) {
    BehaveFox(5, "attack");
    sound(&SoundManager::OnFox);
  }
  deathReaction(looponce5, issmalldie && !cleared(), {.victim = &Smallsheep, .marker = 1});
  // The lamb came down by the living fox.
  once(looponce2, smallsheepbase && exists("Fox") && !pin1 && !pin3 && !cleared(), [&] {
    sound(&SoundManager::PlaySmallSheepClip);
    sound(&SoundManager::OnFox);
    BehaveSheep3(3, "4-die");
    Smallsheep.mark(1);
    BehaveFox(5, "attack");
    failAfter(1);
  });
  // Both down, the fox gone, the lava turned: the big sheep goes to the lamb.
  if (smallsheepbase && !exists("Fox") && pin1 && pin2 && pin3 && pin4 && !ended() && !lavaLeft() && Bigsheepbase)
    goalWalk({.walker = &Sheep, .to = Target.get(), .right = kRight, .bleat = false}, looponce3, looponce4);
}

void Level23::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!(pin3 && pin4)) {
        fail();
        isbigdie = true;
      }
      break;
    case 2:
      pin2 = true;
      if (pin4 && !pin3 && !pin1) fail();
      break;
    case 3:
      pin3 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 4:
      pin4 = true;
      bubbleAfter(pin, 0.8);
      if (pin2 && !pin3 && !pin1) fail();
      break;
  }
}

// The fox lets the lamb through; the bomb dropped on it is its end, as the
// bomb is for the fox of level 10.
void Level23::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Fox) return;
  GameObject* fox = source.gameObject();
  const std::string& tag = c.otherTag();
  if (tag == "SmallSheep") {
    passThrough(c.otherObject, fox);
  } else if (tag == "Bomb" && !c.otherObject->destroyPending()) {
    Vec3 at = c.otherObject->position();
    showAt(Exp, {at.x, at.y - 0.3f, 0});
    engine().destroy(c.otherObject);
    if (Fox.anim) Fox.anim->enabled = false;
    Fox.mark(0);
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnFoxDeth);
    dropColliders(fox);
    dropBody(fox);
    engine().destroy(fox, 1.0);
    isFox = true;
  }
}

PF_COMPONENT(Level23);

// The sheep's bases only note the landings.
class BaseLevel23 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    const std::string& tag = c.otherTag();
    if (tag == "Player") Level23::Bigsheepbase = true;
    else if (tag == "SmallSheep") Level23::smallsheepbase = true;
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel23>& d) {}
};
PF_COMPONENT(BaseLevel23);

}  // namespace pf
