#pragma once
// Level 16: lava and one pin; Rumo must reach his base with both heroes unhurt.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv16 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv16, pin2, LankoBase, RumoDie, RumoBase, LankoDie)

  Lv16();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
