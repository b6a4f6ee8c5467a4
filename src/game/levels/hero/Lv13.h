#pragma once
// Level 13: a dog and a blade; Rumo walks left to Lanko once the blade has
// got the dog.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv13 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv13, pin1, pin2, pin3, pin4, DogDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv13();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
