#include "game/levels/sheep/OwnFailSequence.h"

#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

void OwnFailSequence::onStart() {
  if (FailedAnim) FailedAnim->setActive(false);
}

void OwnFailSequence::Failedwait() {
  if (FailedAnim) FailedAnim->setActive(true);
  sound(&SoundManager::OnLoseLevel);
  after(1.0, &OwnFailSequence::LevelFailed);
}

void OwnFailSequence::LevelFailed() {
  if (FailedAnim) FailedAnim->setActive(false);
  if (auto* gm = GameManager::scene()) gm->OnLevelFailed();
}

}  // namespace pf
