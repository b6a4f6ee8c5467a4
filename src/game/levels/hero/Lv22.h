#pragma once
// Level 22: lava and one pin; both heroes must reach their bases.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv22 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv22, pin1, pin2, pin3, pin4, LankoDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv22();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
