#include "game/mechanics/BaseWall.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void BaseWall::onContactBegin(const Contact& c) {
  const std::string& tag = c.otherTag();
  if (tag == "Grass") {
    // Grass at the wall wins, even over a fail decided a moment before.
    GameManager::isLevelClear = true;
    Collobj = c.otherObject->position();
    sound(&SoundManager::OnGroundWood);
  } else if (tag == "Stone") {
    engine().destroy(c.otherObject);
  }
}

PF_COMPONENT(BaseWall);

}  // namespace pf
