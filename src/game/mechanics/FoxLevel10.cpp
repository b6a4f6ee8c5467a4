/*
 * Forwards each contact to the current level as Reaction::Fox; without one nothing happens.
 */
#include "game/mechanics/FoxLevel10.h"

#include "game/mechanics/LevelRules.h"

namespace pf {

void FoxLevel10::onContactBegin(const Contact& c) {
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Fox, c, *this);
}

PF_COMPONENT(FoxLevel10);

}  // namespace pf
