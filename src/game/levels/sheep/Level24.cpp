/*
 * Runs the level from static flags: pinPulled notes the pulls, the collider scripts note the
 * landings, and react notes the boulder's strike. everyFrame combines them into reactions that
 * each play once, and into the clear. A wrong pull fails the level at the pull itself, while the
 * attack that shows it waits for the landing.
 */
#include "game/levels/sheep/Level24.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/levels/sheep/Level21.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level24::everyFrame() {
  const bool scorpion = Actor::named("Scrop").alive();
  // The lamb came down by the living scorpion.
  once(looponce, pin1 && !pin2 && !pin3 && scorpion && !cleared() && smallsheepbase, [&] {
    BehaveScrop(3, "attack");
    // The lamb dies half a second into the attack, and failAfter(1) starts counting only then.
    after(0.5, &Level24::SmallSheepDethWait);
    sound(&SoundManager::OnScropr);
  });
  // So did the big sheep.
  once(looponce2, !pin1 && !pin2 && pin3 && scorpion && !cleared() && Bigsheepbase, [&] {
    BehaveScrop(3, "attack");
    after(0.5, &Level24::BigSheepDethWait);
    sound(&SoundManager::OnScropr);
  });
  // The boulder got the scorpion.
  once(looponce3, Isstone, [&] {
    if (Exp) Exp->setActive(true);
    BehaveScrop(0, "Die");
    sound(&SoundManager::OnScropr);
    // Exppos was stored at the strike, because the boulder is destroyed there and can't be asked
    // for its place later.
    showAt(Exp, Exppos);
    Scrop.mark(0);
    // The clear below needs the scorpion gone, so it depends on this destroy.
    engine().destroy(Scrop.get(), 0.9);
    after(1.0, &SheepLevel::Expwait);
  });
  // Both down, and nothing left of the scorpion or any stone.
  directClear(looponce4,
              pin1 && pin2 && pin3 && Bigsheepbase && smallsheepbase && !exists("Scrop") && !exists("Stone"));
}

void Level24::SmallSheepDethWait() {
  BehaveSheep3(3, "4-die");
  BehaveScrop(1, "Idle");
  Smallsheep.mark(1);
  sound(&SoundManager::PlaySmallSheepClip);
  failAfter(1);
}

void Level24::BigSheepDethWait() {
  BehaveSheep2(10, "11-die");
  BehaveScrop(1, "Idle");
  Sheep.mark(1);
  sound(&SoundManager::PlayMixSheepClip);
  failAfter(1);
}

void Level24::pinPulled(const std::string& pinName, Component& pin) {
  const bool scorpion = Actor::named("Scrop").alive();
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      // Pin 1 pulled first fails while the scorpion lives; pulled after pin 2 it does not. Pin 3
      // follows the same rule.
      if (!pin2 && !pin3 && scorpion) fail();
      break;
    case 2: pin2 = true; break;
    case 3:
      pin3 = true;
      if (!pin1 && !pin2 && scorpion) fail();
      break;
  }
}

// The boulder on the scorpion: pinned where it stood, the boulder breaks.
void Level24::react(Reaction what, const Contact& c, Component& source) {
  // The helper writes this level's Isstone and Exppos through references; everyFrame then sees
  // Isstone and plays the death.
  if (what == Reaction::Stone && c.otherTag() == "Scrop") boulderPinsDown(c, source, Isstone, Exppos);
}

PF_COMPONENT(Level24);

class BaseLevel24 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    const std::string& tag = c.otherTag();
    if (tag == "Player") Level24::Bigsheepbase = true;
    else if (tag == "SmallSheep") Level24::smallsheepbase = true;
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel24>& d) {}
};
PF_COMPONENT(BaseLevel24);

// A sheep that lands on the scorpion counts as landed, and goes through it.
class ScropLevel24 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    // Without this check, a scorpion in another level would set Level24's flags and let the sheep
    // through.
    if (SheepLevel* level = SheepLevel::scene(); !level || level->level() != 24) return;
    const std::string& tag = c.otherTag();
    if (tag == "Player") {
      // The same flag the base sets, so touching the scorpion is enough to start its attack.
      Level24::Bigsheepbase = true;
      passThrough(c.otherObject, gameObject());
    } else if (tag == "SmallSheep") {
      Level24::smallsheepbase = true;
      passThrough(c.otherObject, gameObject());
    }
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<ScropLevel24>& d) {}
};
PF_COMPONENT(ScropLevel24);

}  // namespace pf
