#pragma once
// Level 14: a villain, a bomb and two pins; Lanko walks right once the bomb
// has got the villain.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv14 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv14, pin1, pin2, pin3, VillanWalk, LankoDie, VillanDie, RumoDie, LankoBase)
  static inline Vec3 pos;

  Lv14();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
