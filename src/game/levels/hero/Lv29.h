#pragma once
// Level 29: a villain, a blade, a stone and two pins; pulled first, pin 2 sends
// the villain running over the blade.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv29 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv29, pin1, pin2, pin3, VillanWalk, LankoDie, VillanDie, LankoBase, StoneBase, VillanAttack,
                   RumoBase)
  static inline Vec3 pos;

  Lv29();
  void onStart() override;
  void update() override;
  void react(Reaction what, const Contact& c, Component& source) override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void RumoDeathWait();
};

}  // namespace pf
