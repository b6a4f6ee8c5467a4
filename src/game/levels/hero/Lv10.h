#pragma once
// Level 10: a blade, a stone and a weight. The stone on the blade and the
// weight nudging Lanko send him walking right.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv10 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv10, pin1, LankoBase, StoneBase, LankoDie, LankoWalk)

  Lv10();
  void onStart() override;
  void update() override;
  void react(Reaction what, const Contact& c, Component& source) override;
};

}  // namespace pf
