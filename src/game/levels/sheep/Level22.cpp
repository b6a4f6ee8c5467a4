#include "game/levels/sheep/Level22.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level21.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level22::everyFrame() {
  // The lamb came to the living lion: it strikes (unless its own strike is
  // already under way). The clear announced when the lamb's pin went does
  // not save a lamb that falls to the lion on its way down; once the walk
  // has begun the lamb is on its base and out of reach.
  once(looponce, issmalldie && !looponce5 && !looponce2, [&] {
    fail();
    failAfter(1);
    LionAttackWait();
  });
  // The lion's gate opened while the boulder still hung over it.
  once(looponce2, pin3 && !pin2, [&] {
    after(0.5, &Level22::LionAttackWait);
    failAfter(1);
  });
  // The big sheep let down before the water came down on the lava.
  deathReaction(looponce7, isbigdie && !cleared(), {.victim = &Sheep});
  // The boulder got the lion.
  once(looponce3, Isstone, [&] {
    BehavLion(4, "die");
    if (Exp) Exp->setActive(true);
    sound(&SoundManager::OnLionDath);
    showAt(Exp, Exppos + Vec3{0, -0.3f, 0});
    Lion.mark(1);
    engine().destroy(Lion.get(), 0.8);
    after(1.0, &SheepLevel::Expwait);
  });
  // The lava gone and both sheep let down: the clear is announced at once,
  // unless the lamb is still on its way down past a living lion (a clear
  // announced then could still end in the lion's jaws); the walk and the
  // clear sequence follow once both are on their bases.
  if (pin1 && pin4 && pin5 && !failed() && !lavaLeft()) {
    if ((smallsheepbase || Isstone) && looponce6.take()) announceClear();
    if (Bigsheepbase && smallsheepbase)
      goalWalk({.walker = &Sheep, .to = Target.get(), .right = kRight, .bleat = false, .announce = Announce::Controller},
               looponce4, looponce5);
  }
}

void Level22::LionAttackWait() {
  sound(&SoundManager::PlaySmallSheepClip);
  sound(&SoundManager::OnLionAtteck);
  BehavLion(3, "attack");
  Smallsheep.mark(1);
  BehaveSheep3(3, "4-die");
}

void Level22::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1: pin1 = true; break;
    case 2: pin2 = true; break;
    case 3:
      pin3 = true;
      if (!pin2) fail();
      break;
    case 4: pin4 = true; break;
    case 5:
      pin5 = true;
      bubbleAfter(pin, 1.2);
      break;
  }
}

// The boulder on the lion: the lion is pinned where it stood, the boulder
// breaks. The big sheep's base lies under the lava, so landing there before
// the lava has turned is its death; the lamb stays where it landed.
void Level22::react(Reaction what, const Contact& c, Component& source) {
  if (what == Reaction::Stone && c.otherTag() == "Lion") boulderPinsDown(c, source, Isstone, Exppos);
  if (what != Reaction::Landing) return;
  const std::string& tag = c.otherTag();
  if (tag == "Player") {
    Bigsheepbase = true;
    if (lavaLeft() && !ended()) {
      isbigdie = true;
      fail();
    }
  } else if (tag == "SmallSheep") {
    smallsheepbase = true;
    pinDown(c.otherObject);
  }
}

PF_COMPONENT(Level22);

// The sheep's bases tell the level who landed.
class BaseLevel22 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Landing, c, *this);
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel22>& d) {}
};
PF_COMPONENT(BaseLevel22);

// The lion meeting the lamb: the lamb is lost.
class LionLevel22 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    if (c.otherTag() != "SmallSheep") return;
    GameManager::isLevelFailed = true;
    passThrough(c.otherObject, gameObject());
    Level22::issmalldie = true;
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<LionLevel22>& d) {}
};
PF_COMPONENT(LionLevel22);

}  // namespace pf
