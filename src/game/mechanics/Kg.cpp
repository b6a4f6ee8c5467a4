#include "game/mechanics/Kg.h"

#include "engine/Engine.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Kg::onContactBegin(const Contact& c) {
  if (gameObject()->destroyPending()) return;
  LevelRules* level = LevelRules::current();
  if (!level) return;
  const std::string& tag = c.otherTag();
  for (const Crush& row : level->rows<Crush>()) {
    if (tag != row.tag) continue;
    *row.flag = true;
    if (row.spot) *row.spot = c.otherObject->position();
    if (row.victimLosesCollider) dropColliders(c.otherObject);
    if (!row.weightStays) engine().destroy(gameObject());
    return;
  }
}

PF_COMPONENT(Kg);

}  // namespace pf
