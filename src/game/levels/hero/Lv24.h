#pragma once
// Level 24: lava and four pins; Rumo walks right to Lanko once both are down
// and the lava is gone.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv24 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv24, pin1, pin2, pin3, pin4, LankoDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv24();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
