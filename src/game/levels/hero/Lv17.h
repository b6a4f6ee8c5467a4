#pragma once
// Level 17: a snake, a bomb and two pins; pin 1 before pin 2 brings Rumo down
// to the snake.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv17 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv17, pin1, pin2, pin3, RumoBase, RumoDie, SnakeDie, LankoBase)
  static inline Vec3 pos;

  Lv17();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void SnakeFight();
  void RumoDeathWait();
};

}  // namespace pf
