/*
 * Collider and rigid body helpers for the contact scripts, plus lookups of scene objects by name.
 * The removals tolerate a null object and hand their delay to the engine; the pass-through helpers
 * gather colliders first and then have the physics world ignore the pairs.
 */
#include "game/mechanics/Contacts.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace pf {

void dropColliders(GameObject* o, double delay) {
  if (!o) return;
  for (Collider2D* c : o->getComponents<Collider2D>()) engine().removeComponent(c, delay);
}

void dropBody(GameObject* o, double delay) {
  if (!o) return;
  if (auto* rb = o->getComponent<RigidBody2D>()) engine().removeComponent(rb, delay);
}

void pinDown(GameObject* o, double delay) {
  dropBody(o, delay);
  dropColliders(o, delay);
}

namespace {
std::vector<Collider2D*> collidersOf(GameObject* o) { return o ? o->getComponents<Collider2D>() : std::vector<Collider2D*>{}; }
}  // namespace

void passThrough(GameObject* a, GameObject* b) {
  if (!a || !b) return;
  engine().physics().ignoreEach(collidersOf(a), collidersOf(b));
}

// Only direct children that exist now are covered: the parent's own colliders, grandchildren and
// children added later are not. If the parent isn't found, nothing changes.
void passThroughChildren(GameObject* o, const std::string& parentName) {
  GameObject* parent = engine().find(parentName);
  if (!o || !parent) return;
  auto mine = collidersOf(o);
  PhysicsWorld& physics = engine().physics();
  std::vector<Collider2D*> others;
  for (size_t i = 0; i < parent->childCount(); ++i)
    for (auto& c : parent->child(i)->components())
      if (!c->removed() && isA<Collider2D>(c.get())) others.push_back(static_cast<Collider2D*>(c.get()));
  // With at most one collider of ours there is only one possible order of pairs, so a single call
  // will do.
  if (mine.size() <= 1) {
    physics.ignoreEach(mine, others);
    return;
  }
  // The children's colliders come first and ours after them, each in turn.
  for (Collider2D* other : others) physics.ignoreEach(mine, {other});
}

void passThroughAll(const std::vector<GameObject*>& as, const std::vector<GameObject*>& bs) {
  std::vector<Collider2D*> ca, cb;
  for (GameObject* a : as)
    for (Collider2D* c : collidersOf(a)) ca.push_back(c);
  for (GameObject* b : bs)
    for (Collider2D* c : collidersOf(b)) cb.push_back(c);
  engine().physics().ignoreEach(ca, cb);
}

void showHitMarker(GameObject* o) {
  if (o && o->child(0)) o->child(0)->setActive(true);
}

bool exists(const std::string& name) { return engine().find(name) != nullptr; }

// An object without a first child counts as unhit, while a missing object doesn't.
bool existsUnhit(const std::string& name) {
  GameObject* o = engine().find(name);
  if (!o) return false;
  GameObject* marker = o->child(0);
  return !marker || !marker->activeSelf();
}

}  // namespace pf
