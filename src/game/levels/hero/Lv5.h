#pragma once
// Level 5: lava, a villain and four pins; both heroes must reach their bases.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv5 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv5, pin1, pin2, pin3, pin4, Villattack, LankoDie, VillanDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv5();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void ClearWait();
  void RumoDeathWait();
};

}  // namespace pf
