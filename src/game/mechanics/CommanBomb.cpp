/*
 * Matches each contact against the level's Blast rows, marks the victim dead, records where it
 * stood and strips the physics its row names.
 */
#include "game/mechanics/CommanBomb.h"

#include "engine/Engine.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void CommanBomb::onContactBegin(const Contact& c) {
  // The bomb goes off once: after its first victim it is gone.
  if (gameObject()->destroyPending()) return;
  LevelRules::eachRowMet<Blast>(c, [&](const Blast& row, LevelRules&) {
    *row.dies = true;
    *row.spot = c.otherObject->position();
    switch (row.victim) {
      case Blast::Untouched: break;
      case Blast::LosesCollider: dropColliders(c.otherObject); break;
      case Blast::LosesColliderThenBody:
        dropColliders(c.otherObject);
        dropBody(c.otherObject);
        break;
      case Blast::PinnedDown: pinDown(c.otherObject, row.after); break;
    }
    // This makes the destroyPending test above true, so a later contact kills nobody else.
    engine().destroy(gameObject());
    return false;
  });
}

PF_COMPONENT(CommanBomb);

}  // namespace pf
