/*
 * Gives level scripts the steps their every-frame blocks are built from: finding characters,
 * walking them and taking their physics away. Each guard adds its own address to its script on
 * construction, which is how startLevel can unset them all, so a guard has to live as long as its
 * script. The clear and fail flags are GameManager statics, so what one block raises the next
 * block sees in the same frame.
 */
#include "game/levels/LevelScript.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"

namespace pf {

Once::Once(LevelScript* owner) { owner->guards_.push_back(this); }

Actor Actor::named(const std::string& name) {
  Actor a;
  a.obj = ObjRef(engine().find(name));
  if (a.obj) a.anim = Ref<SkeletonAnimation>(a.obj->getComponent<SkeletonAnimation>());
  return a;
}

Actor Actor::tagged(const std::string& tag) {
  Actor a;
  a.obj = ObjRef(engine().findWithTag(tag));
  if (a.obj) a.anim = Ref<SkeletonAnimation>(a.obj->getComponent<SkeletonAnimation>());
  return a;
}

bool Actor::hit() const {
  GameObject* marker = obj ? obj->child(0) : nullptr;
  return marker && marker->activeSelf();
}

void Actor::mark(size_t child) const {
  if (GameObject* m = obj ? obj->child(child) : nullptr) m->setActive(true);
}

void LevelScript::startLevel(const char* cls) {
  LevelStatic::resetClass(cls);
  for (Once* g : guards_) g->done_ = false;
}

bool LevelScript::cleared() { return GameManager::isLevelClear; }
bool LevelScript::failed() { return GameManager::isLevelFailed; }
void LevelScript::fail() { GameManager::isLevelFailed = true; }
void LevelScript::announceClear() { GameManager::isLevelClear = true; }

bool LevelScript::walkStep(const Walk& w, float dt) {
  if (!w.who || !w.to) return true;
  float x = w.who->position().x, tx = w.to->position().x;
  // Tested before stepping, so the walker may pass the target by up to one step and arrival is
  // reported on the following call: from x 0.99 toward 1 at speed 1.5 and dt 0.02, it lands on
  // 1.02 first.
  if (w.right ? x >= tx : x <= tx) return true;
  float step = w.speed * dt;
  w.who->translateSelf({w.right ? step : -step, 0});
  return false;
}

bool LevelScript::moveToward(GameObject* mover, Vec3 target, float speed, float dt) {
  if (!mover) return true;
  Vec3 p = mover->position();
  float dx = target.x - p.x, dy = target.y - p.y;
  float dist2 = dx * dx + dy * dy;
  float step = speed * dt;
  // Comparing squares also keeps the division below away from zero, as a distance of 0 ends up
  // here. With offsets 3 and 4 and a step of 1, k is 0.2 and the mover goes 0.6 and 0.8.
  if (dist2 <= step * step) {
    mover->setPosition({target.x, target.y, p.z});
  } else {
    float k = step / std::sqrt(dist2);
    mover->setPosition({p.x + dx * k, p.y + dy * k, p.z});
  }
  Vec3 q = mover->position();
  float ex = target.x - q.x, ey = target.y - q.y;
  return ex * ex + ey * ey < 1e-10f;
}

void LevelScript::dropCollider(const ObjRef& who, double delay) {
  if (!who) return;
  if (auto* c = who->getComponent<Collider2D>()) engine().removeComponent(c, delay);
}

void LevelScript::dropBody(const ObjRef& who, double delay) {
  if (!who) return;
  if (auto* rb = who->getComponent<RigidBody2D>()) engine().removeComponent(rb, delay);
}

bool LevelScript::lavaLeft() {
  GameObject* lava = engine().find("LavaParent");
  return lava && lava->childCount() > 0;
}

void LevelScript::showAt(const ObjRef& effect, Vec3 where) {
  if (!effect) return;
  effect->setActive(true);
  effect->setPosition(where);
}

}  // namespace pf
