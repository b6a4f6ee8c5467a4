#pragma once
// Level 18: a villain and four pins; the order of the pulls decides where the
// villain strikes.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv18 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv18, pin1, pin2, pin3, pin4, VillanWalk, LankoDie, VillanDie, LankoBase, VillanAttack, RumoBase)
  static inline Vec3 pos;

  Lv18();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void strikeAfter(double delay);
  void WaitAttack();
  void RumoDeathWait();
  void LankoDeathWait();
};

}  // namespace pf
