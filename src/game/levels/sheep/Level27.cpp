#include "game/levels/sheep/Level27.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level27::everyFrame() {
  deathReaction(looponce, issmallDie && !cleared(), {.victim = &Smallsheep, .marker = 1});
  deathReaction(looponce2, isbigdie && !cleared(), {.victim = &Sheep, .marker = 1});
  // The water ran off into the gutter: the lava can never be turned.
  noDeadLevel(pin3 && !(pin2 && pin4));

  if (!pin1 || !pin2 || !pin3 || !pin4 || lavaLeft()) return;
  // The lamb first, over the stone to its base.
  if (!smallsheepbase) walk(Smallsheep, Target.get(), 1, kLeft);
  if (looponce3.take()) {
    sound(&SoundManager::PlaySmallSheepClip);
    BehaveSheep3(1, "2-running");
  }
  if (!smallsheepbase) return;
  // At its base it turns to watch the big sheep come.
  Vec2 s = Smallsheep->localScale();
  Smallsheep->setLocalScale({std::abs(s.x), s.y});
  if (!Bigsheepbase) {
    walk(Sheep, Target2.get(), 1, kLeft);
    BehaveSheep3(0, "1-idle");
  }
  if (looponce4.take()) {
    sound(&SoundManager::PlayMixSheepClip);
    BehaveSheep2(3, "4-running sheep");
  }
  // The controller announces the clear when its popup opens.
  once(looponce5, Bigsheepbase, [&] { LevelClear(); });
}

void Level27::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!pin3 && lavaLeft()) {
        fail();
        isbigdie = true;
      }
      break;
    case 2: pin2 = true; break;
    case 3:
      pin3 = true;
      bubbleAfter(pin, pin4 ? 1.0 : 0.5);
      if (lavaLeft() && !(pin2 && pin4)) fail();
      break;
    case 4: pin4 = true; break;
  }
}

PF_COMPONENT(Level27);

// The sheep's bases: a landing is noted; the sheep stays there only once
// the lava is gone.
class BaseLevel27 : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    const std::string& tag = c.otherTag();
    if (tag != "Player" && tag != "SmallSheep") return;
    (tag == "Player" ? Level27::Bigsheepbase : Level27::smallsheepbase) = true;
    GameObject* lava = engine().find("LavaParent");
    if (!lava || lava->childCount() == 0) pinDown(c.otherObject);
  }
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel27>& d) {}
};
PF_COMPONENT(BaseLevel27);

}  // namespace pf
