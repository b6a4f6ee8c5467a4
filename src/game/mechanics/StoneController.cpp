/*
 * Sorts what touches the stone by tag: water is destroyed with a puff of smoke, and the four
 * listed characters stop colliding with everything under "StoneParent".
 */
#include "game/mechanics/StoneController.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void StoneController::onContactBegin(const Contact& c) {
  const std::string& tag = c.otherTag();
  if (tag == "Water") {
    // A drop touching two stones in one step still makes one puff.
    if (c.otherObject->destroyPending()) return;
    GameObject* self = gameObject();
    if (GameObject* smoke = engine().instantiate("Smoke", self->position(), 0, self)) {
      // Centres the smoke on the stone but keeps its own local z, which instantiating at the
      // stone's position may have changed.
      smoke->setLocalPosition({0, 0, smoke->localPosition().z});
      engine().destroy(smoke, 1.5);
    }
    engine().destroy(c.otherObject);
    // Once the level is won or lost, water still turns to smoke, but silently.
    if (!GameManager::isLevelClear && !GameManager::isLevelFailed) sound(&SoundManager::OnLavaMix);
  } else if (tag == "Villan" || tag == "Rumo" || tag == "Lanko" || tag == "Croco") {
    passThroughChildren(c.otherObject, "StoneParent");
  }
}

PF_COMPONENT(StoneController);

}  // namespace pf
