/*
 * Stops this object colliding with a "Rumo" or "Dog" as soon as one touches it.
 */
#include "game/mechanics/LvLanko.h"

#include "game/mechanics/Contacts.h"

namespace pf {

void LvLanko::onContactBegin(const Contact& c) {
  const std::string& tag = c.otherTag();
  if (tag == "Rumo" || tag == "Dog") passThrough(c.otherObject, gameObject());
}

PF_COMPONENT(LvLanko);

}  // namespace pf
