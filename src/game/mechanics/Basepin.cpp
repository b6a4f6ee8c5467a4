/*
 * Passes a plant's touch on the pin base to the current level's rules, if any.
 */
#include "game/mechanics/Basepin.h"

#include "game/mechanics/LevelRules.h"

namespace pf {

void Basepin::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Plant") return;
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::PinBase, c, *this);
}

PF_COMPONENT(Basepin);

}  // namespace pf
