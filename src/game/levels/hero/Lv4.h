#pragma once
// Level 4: one pin lets the lava down onto water; Rumo crosses once it has
// all turned to stone and been cleared.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv4 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv4, pin1, LankoBase)

  Lv4();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void WalkRumo();
};

}  // namespace pf
