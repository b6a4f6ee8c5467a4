#pragma once
// Level 15: lava above Rumo; no pin of this level sets a flag.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv15 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv15, pin1, LankoBase, RumoDie, RumoBase)

  Lv15();
  void onStart() override;
  void update() override;
};

}  // namespace pf
