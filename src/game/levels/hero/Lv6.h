#pragma once
// Level 6: a dog, a weight and four pins; both heroes must reach their bases.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv6 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv6, pin1, pin2, pin3, pin4, DogHit, DogAttack, RumoBase, LankoBase)

  Lv6();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
  bool starsAtClear() const override { return true; }

 private:
  void RumoDethWait();
};

}  // namespace pf
