#include "game/mechanics/LavaToWater.h"

namespace pf {

void LavaToWater::onContactBegin(const Contact& c) { firstMeetWithWater(c); }

void LavaToWater::onContactStay(const Contact& c) {
  if (!spreads(*this, c)) return;
  // Any lava particle turns, whichever family's component it carries:
  // otherwise a sheep pile would stop after its first particle and a level
  // waiting for all its lava to go could never clear.
  if (auto* other = c.otherObject->getComponent<LavaParticle>()) other->SelfRegister();
}

PF_COMPONENT(LavaToWater);

}  // namespace pf
