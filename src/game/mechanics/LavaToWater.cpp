#include "game/mechanics/LavaToWater.h"

#include "game/mechanics/LevelRules.h"

namespace pf {

void LavaToWater::onContactBegin(const Contact& c) {
  if (firstMeetWithWater(c) || IsHitedWithWater) return;
  // What liquid lava does to a character it reaches is the running level's
  // rule; turned lava is stone and hurts no one.
  const std::string& tag = c.otherTag();
  if (tag.empty() || tag == "Lava" || tag == "Water" || tag == "Stone") return;
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Burn, c, *this);
}

void LavaToWater::onContactStay(const Contact& c) {
  if (!spreads(*this, c)) return;
  // Any lava particle turns, whichever family's component it carries:
  // otherwise a sheep pile would stop after its first particle and a level
  // waiting for all its lava to go could never clear.
  if (auto* other = c.otherObject->getComponent<LavaParticle>()) other->SelfRegister();
}

PF_COMPONENT(LavaToWater);

}  // namespace pf
