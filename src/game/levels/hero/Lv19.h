#pragma once
// Level 19: a dog, lava and four pins; Lanko is freed to walk once the dog is
// gone, and both heroes must reach their bases.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv19 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv19, pin1, pin2, pin3, pin4, Dogwalk, DogAttack, LankoBase, RumoDie, LankoDie, RumoBase, DogBase,
                   LankoWalk)

  Lv19();
  void onStart() override;
  void update() override;
  void react(Reaction what, const Contact& c, Component& source) override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void RumoDethWait();
};

}  // namespace pf
