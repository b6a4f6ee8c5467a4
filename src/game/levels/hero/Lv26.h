#pragma once
// Level 26: lava and three pins; Rumo must reach his base unhurt.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv26 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv26, pin1, pin2, pin3, pin4, LankoDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv26();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
