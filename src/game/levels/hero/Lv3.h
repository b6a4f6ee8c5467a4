#pragma once
// Level 3: a villain and a bomb; Lanko must get down to his base and walk
// right once the villain and the bomb are gone.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv3 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv3, pin1, pin2, pin3, VillanWalk, LankoDie, VillanDie, LankoBase)
  static inline Vec3 pos;

  Lv3();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void RumoDeathWait();
};

}  // namespace pf
