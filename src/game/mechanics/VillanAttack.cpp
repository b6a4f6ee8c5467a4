#include "game/mechanics/VillanAttack.h"

#include "engine/Engine.h"
#include "game/levels/hero/Lv5.h"
#include "game/levels/hero/Lv8.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void VillanAttack::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Lanko") return;
  switch (engine().sceneIndex()) {
    case 5:
      Lv5::Villattack = true;
      // Caught once: from now on he passes through the zone.
      passThrough(c.otherObject, gameObject());
      break;
    case 8:
      Lv8::Villattack = true;
      pinDown(c.otherObject);
      break;
    default: break;
  }
}

PF_COMPONENT(VillanAttack);

}  // namespace pf
