#pragma once
// Level 2: a dog between the heroes, Rumo to its left and Lanko to its right,
// and a weight above it.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv2 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv2, pin1, pin2, pin3, DogHit, LankoBase)

  Lv2();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void dogRunsAt(const Actor& victim, const ObjRef& to, bool right);
};

}  // namespace pf
