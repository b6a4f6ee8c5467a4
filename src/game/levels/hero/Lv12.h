#pragma once
// Level 12: a crocodile, a weight and four pins; Lanko walks left to Rumo once
// the weight has crushed the crocodile.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv12 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv12, pin1, pin2, pin3, pin4, CrocoWalk, LankoDie, CorcoDie, RumoDie, LankoBase, CrocoAttack)
  static inline Vec3 pos;

  Lv12();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void RumoDieCroco();
  void LankoDieCroco();
};

}  // namespace pf
