#pragma once
// Level 25: lava, a crocodile and four pins; Lanko walks right to Rumo once the
// lava has burnt the crocodile away.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv25 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv25, pin1, pin2, pin3, pin4, CrocoWalk, LankoDie, CorcoDie, RumoDie, LankoBase, CrocoAttack,
                   RumoBase)
  static inline Vec3 pos;

  Lv25();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void WaitAttack();
  void RumoDieCroco();
};

}  // namespace pf
