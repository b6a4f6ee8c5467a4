#pragma once
// Lava of the sheep family. It turns on its first meeting with water like
// hero lava, but the remaining lava and water keep colliding; the turn
// spreads to every touching lava particle of either kind.
#include "game/mechanics/LavaParticle.h"

namespace pf {

class LavaToWater : public LavaParticle {
 public:
  void onContactBegin(const Contact& c) override;
  void onContactStay(const Contact& c) override;
  static void describe(Describe<LavaToWater>& d) {}
};

}  // namespace pf
