#include "game/mechanics/VillanAttack.h"

#include "game/mechanics/Contacts.h"

namespace pf {

void VillanAttack::onContactBegin(const Contact& c) {
  LevelRules::eachRowMet<Catch>(c, [&](const Catch& row, LevelRules&) {
    *row.flag = true;
    switch (row.then) {
      // Caught once: from now on the hero passes through the zone.
      case Catch::PassesThrough: passThrough(c.otherObject, gameObject()); break;
      case Catch::PinnedDown: pinDown(c.otherObject); break;
    }
    return true;
  });
}

PF_COMPONENT(VillanAttack);

}  // namespace pf
