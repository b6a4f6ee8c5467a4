#pragma once
// Level 23: lava, a villain and four pins; Lanko walks left to Rumo once the
// lava has burnt the villain away.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv23 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv23, pin1, pin2, pin3, pin4, Villattack, LankoDie, VillanDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv23();
  void onStart() override;
  void update() override;
  void react(Reaction what, const Contact& c, Component& source) override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
