#pragma once
// Level 7: lava and four pins; both heroes must reach their bases.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv7 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv7, pin1, pin2, pin3, pin4, LankoDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv7();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
