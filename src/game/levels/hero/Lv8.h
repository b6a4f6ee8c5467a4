#pragma once
// Level 8: a villain below Lanko; no pin of this level sets a flag.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv8 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv8, pin1, pin2, pin3, pin4, Villattack, LankoDie, VillanDie, RumoDie, RumoBase, LankoBase)
  static inline Vec3 pos;

  Lv8();
  void onStart() override;
  void update() override;

 private:
  void RumoDeathWait();
};

}  // namespace pf
