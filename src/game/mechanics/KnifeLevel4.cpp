/*
 * Forwards each contact to the current level as Reaction::Knife; without one nothing happens.
 */
#include "game/mechanics/KnifeLevel4.h"

#include "game/mechanics/LevelRules.h"

namespace pf {

void KnifeLevel4::onContactBegin(const Contact& c) {
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Knife, c, *this);
}

PF_COMPONENT(KnifeLevel4);

}  // namespace pf
