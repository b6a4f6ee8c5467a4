/*
 * Runs a losing strike on the object it sits on, from the blow to the level's end. struck() plays
 * both animals' clips and sounds at once, Failedwait() shows FailedAnim 0.8 s later, and
 * LevelFailed() reports to the GameManager after another 1.0 s, 1.8 s in total.
 */
#include "game/levels/sheep/OwnFailSequence.h"

#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void OwnFailSequence::onStart() {
  if (FailedAnim) FailedAnim->setActive(false);
}

void OwnFailSequence::struck(GameObject* threat, void (SoundManager::*threatSound)(), const std::function<void()>& attack,
                             const std::function<void()>& dies) {
  GameManager::isLevelFailed = true;
  // Both callbacks are called here and not kept, so callers may capture their locals by reference.
  attack();
  sound(threatSound);
  dies();
  passThrough(gameObject(), threat);
  showHitMarker(gameObject());
  sound(&SoundManager::PlaySmallSheepClip);
  after(0.8, &OwnFailSequence::Failedwait);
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
