#pragma once
// Level 9: lava and four pins; Rumo must reach his base.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv9 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv9, pin1, pin2, pin3, pin4, LankoDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv9();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
