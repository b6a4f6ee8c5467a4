#include "game/levels/hero/HeroLevel.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"

namespace pf {

HeroLevel* HeroLevel::scene() { return engine().findObjectOfType<HeroLevel>(); }

void HeroLevel::LevelClear() {
  if (starsAtClear() && StarParticals) StarParticals->setActive(true);
  BehaveRumo("Happy", true, 1);
  BehaveLanko("Happy", true, 1);
  sound(&SoundManager::OnPositive);
  haptic(&VibrationManager::OnTrueandFalse);
  if (auto* gm = GameManager::scene())
    if (GameObject* first = gm->gameObject()->child(0)) first->setActive(true);
  after(0.3, &HeroLevel::watClear);
}

void HeroLevel::watClear() {
  if (auto* gm = GameManager::scene()) gm->OnLevelClear();
}

void HeroLevel::Failedwait() {
  if (FailedAnim) {
    if (!FailedAnim->activeSelf()) sound(&SoundManager::OnLoseLevel);
    FailedAnim->setActive(true);
  } else {
    sound(&SoundManager::OnLoseLevel);
  }
  after(1.0, &HeroLevel::LevelFailed);
}

void HeroLevel::LevelFailed() {
  if (FailedAnim) FailedAnim->setActive(false);
  if (auto* gm = GameManager::scene()) gm->OnLevelFailed();
}

void HeroLevel::play(SkeletonAnimation* a, const std::string& clip, bool lp, float tm, bool dead) {
  if (!a) return;
  if (dead) a->setSkin("black");
  a->setLoop(lp);
  a->setAnimationName(clip);
  a->setTimeScale(tm);
}

SkeletonAnimation* HeroLevel::animOf(GameObject* o) { return o ? o->getComponent<SkeletonAnimation>() : nullptr; }

bool HeroLevel::walkStep(GameObject* walker, GameObject* target, float speed, bool right) {
  return LevelScript::walkStep({walker, target, speed, right}, engine().deltaTime());
}

void HeroLevel::hideEffects() {
  if (FailedAnim) FailedAnim->setActive(false);
  if (StarParticals) StarParticals->setActive(false);
  if (Exp) Exp->setActive(false);
}

bool HeroLevel::isHit(const ObjRef& who) {
  GameObject* marker = who ? who->child(0) : nullptr;
  return marker && marker->activeSelf();
}

void HeroLevel::showHit(const ObjRef& who) {
  if (GameObject* marker = who ? who->child(0) : nullptr) marker->setActive(true);
}

}  // namespace pf
