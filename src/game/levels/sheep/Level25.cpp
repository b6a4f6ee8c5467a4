#include "game/levels/sheep/Level25.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/levels/sheep/Level21.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level25::everyFrame() {
  // The pen open and nothing in the dog's way: it runs at the big sheep, one
  // step a frame half a second behind.
  const bool dog = exists("Dog");
  if (pin4 && !pin2 && !pin3 && !cleared() && dog) {
    walkLine();
    after(0.5, &Level25::DogWalk);
  }
  if (!pin1 && pin4 && pin2 && !pin3 && !cleared() && dog) {
    walkLine();
    after(0.5, &Level25::DogWalk);
  }
  // The boulder got the dog.
  once(looponce7, Isstone, [&] {
    BehaveDog(1, "Die");
    sound(&SoundManager::OnDogDeth);
    showAt(Exp, Exppos + Vec3{0, -0.3f, 0});
    Dog.mark(1);
    engine().destroy(Dog.get(), 0.8);
    after(1.0, &SheepLevel::Expwait);
  });
  // The dog got the lamb.
  once(looponce3, issmallDie && !cleared() && dog, [&] {
    sound(&SoundManager::PlaySmallSheepClip);
    sound(&SoundManager::OnDog);
    Smallsheep.mark(1);
    BehaveDog(0, "Attack");
    after(0.5, &Level25::DogIdeal);
    BehaveSheep3(3, "4-die");
    failAfter(1);
  });
  once(looponce4, issmallDie && !cleared() && smallsheepbase && !failed(), [&] {
    fail();
    failAfter(1);
  });
  // The lamb down with no dog and no lava left: the big sheep comes back to
  // it, and the clear runs once it is at its base.
  if (smallsheepbase && !failed() && !lavaLeft() && !exists("Dog"))
    goalWalk({.walker = &Sheep,
              .to = Target2.get(),
              .right = kLeft,
              .announce = Announce::FirstFrame,
              .quiet = true,
              .bleatFirst = true,
              .ready = bool(Bigsheepbase)},
             looponce5, looponce6);
  // Water poured into the pen with its gate shut, and the lamb let down
  // into it: the lamb drowns.
  noDeadLevel(pin1 && pin2 && !pin4 && !dog, &Smallsheep, 1);
}

void Level25::DogWalk() {
  if (!Dog) return;
  if (walk(Dog, Target.get(), 1.5f, kRight) && looponce.take()) {
    sound(&SoundManager::PlayMixSheepClip);
    failAfter(1);
    BehaveSheep2(10, "11-die");
    BehaveDog(0, "Attack");
    Sheep.mark(1);
    after(0.5, &Level25::DogIdeal);
  }
  if (looponce2.take()) {
    sound(&SoundManager::OnDog);
    BehaveDog(4, "run");
  }
}

void Level25::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (pin2 && !pin4) fail();
      break;
    case 2:
      bubbleAfter(pin, pin4 ? 1.0 : 0.8);
      pin2 = true;
      if (pin1 ? !pin4 : pin4 && !pin3) fail();
      break;
    case 3: pin3 = true; break;
    case 4:
      pin4 = true;
      if (pin2) bubbleAfter(pin, 0.8);
      else if (!pin3) fail();
      break;
  }
}

// The boulder on the dog: pinned where it stood, the boulder breaks.
void Level25::react(Reaction what, const Contact& c, Component& source) {
  if (what == Reaction::Stone && c.otherTag() == "Dog") boulderPinsDown(c, source, Isstone, Exppos);
}

PF_COMPONENT(Level25);

// The big sheep only notes its base; the lamb stays where it landed.
class BaseLevel25 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    const std::string& tag = c.otherTag();
    if (tag == "Player") {
      Level25::Bigsheepbase = true;
    } else if (tag == "SmallSheep") {
      Level25::smallsheepbase = true;
      pinDown(c.otherObject);
    }
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel25>& d) {}
};
PF_COMPONENT(BaseLevel25);

// The dog meeting the lamb: the lamb is lost.
class DogLevel25 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    if (c.otherTag() != "SmallSheep") return;
    Level25::issmallDie = true;
    passThrough(c.otherObject, gameObject());
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<DogLevel25>& d) {}
};
PF_COMPONENT(DogLevel25);

}  // namespace pf
