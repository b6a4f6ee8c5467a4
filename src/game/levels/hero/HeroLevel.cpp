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
  if (!walker || !target) return true;
  float x = walker->position().x, tx = target->position().x;
  if (right ? x >= tx : x <= tx) return true;
  float step = speed * engine().deltaTime();
  walker->translateSelf({right ? step : -step, 0});
  return false;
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

void HeroLevel::dropCollider(const ObjRef& who, double delay) {
  if (!who) return;
  if (auto* c = who->getComponent<Collider2D>()) engine().removeComponent(c, delay);
}

void HeroLevel::dropBody(const ObjRef& who, double delay) {
  if (!who) return;
  if (auto* rb = who->getComponent<RigidBody2D>()) engine().removeComponent(rb, delay);
}

bool HeroLevel::lavaLeft() {
  GameObject* lava = engine().find("LavaParent");
  return lava && lava->childCount() > 0;
}

void HeroLevel::showAt(const ObjRef& effect, Vec3 where) {
  if (!effect) return;
  effect->setActive(true);
  effect->setPosition(where);
}

}  // namespace pf
