#pragma once
// Level 20: a crocodile, lava and four pins; Lanko walks left to Rumo and must
// be on his base.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv20 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv20, pin1, pin2, pin3, pin4, CrocoWalk, LankoDie, CorcoDie, RumoDie, LankoBase, CrocoAttack,
                   RumoBase)
  static inline Vec3 pos;

  Lv20();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void WaitRoted();
  void WaitAttack();
  void LankoDieCroco();
};

}  // namespace pf
