#pragma once
// Level 21: a blade and a stone; Rumo walks left from his base and is safe once
// the stone lies on the blade.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv21 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv21, pin1, pin2, LankoBase, StoneBase, RumoDie, RumoBase)

  Lv21();
  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void onStart() override;
  void update() override;
  void react(Reaction what, const Contact& c, Component& source) override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
};

}  // namespace pf
