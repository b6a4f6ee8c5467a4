#pragma once
// Level 27: a dog and a weight; no pin of this level sets a flag, and nothing
// in it can fail.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv27 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv27, pin1, pin2, pin3, pin4, DogHit, DogAttack, RumoBase, LankoBase)

  Lv27();
  void onStart() override;
  void update() override;

 protected:
  bool starsAtClear() const override { return true; }
};

}  // namespace pf
