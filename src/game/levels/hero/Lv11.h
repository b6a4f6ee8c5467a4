#pragma once
// Level 11: a dog, a bomb and three pins; Rumo must reach his base once the
// bomb has got the dog.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv11 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv11, pin1, pin2, pin3, DogHit, LankoBase, DogDie, RumoDie, DogAttack, RumoBase, DogBase)
  static inline Vec3 pos;

  Lv11();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
