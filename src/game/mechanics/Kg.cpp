#include "game/mechanics/Kg.h"

#include "engine/Engine.h"
#include "game/mechanics/Contacts.h"

namespace pf {

// A weight acts on the first character its level names.
void Kg::onContactBegin(const Contact& c) {
  if (gameObject()->destroyPending()) return;
  LevelRules::eachRowMet<Crush>(c, [&](const Crush& row, LevelRules&) {
    *row.flag = true;
    if (row.spot) *row.spot = c.otherObject->position();
    if (row.victimLosesCollider) dropColliders(c.otherObject);
    if (!row.weightStays) engine().destroy(gameObject());
    return false;
  });
}

PF_COMPONENT(Kg);

}  // namespace pf
