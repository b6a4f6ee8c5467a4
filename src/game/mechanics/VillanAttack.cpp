#include "game/mechanics/VillanAttack.h"

#include "game/mechanics/Contacts.h"

namespace pf {

void VillanAttack::onContactBegin(const Contact& c) {
  LevelRules* level = LevelRules::current();
  if (!level) return;
  const std::string& tag = c.otherTag();
  for (const Catch& row : level->rows<Catch>()) {
    if (tag != row.tag) continue;
    *row.flag = true;
    switch (row.then) {
      // Caught once: from now on the hero passes through the zone.
      case Catch::PassesThrough: passThrough(c.otherObject, gameObject()); break;
      case Catch::PinnedDown: pinDown(c.otherObject); break;
    }
  }
}

PF_COMPONENT(VillanAttack);

}  // namespace pf
