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
// The colliders of one object, without building a list: a pile's
// pass-throughs run this for every pair of particles.
template <class F>
void forEachCollider(GameObject* o, F f) {
  for (auto& c : o->components())
    if (!c->removed())
      if (auto* col = dynamic_cast<Collider2D*>(c.get())) f(col);
}
}  // namespace

void passThrough(GameObject* a, GameObject* b) {
  if (!a || !b) return;
  forEachCollider(a, [&](Collider2D* ca) { forEachCollider(b, [&](Collider2D* cb) { engine().physics().ignore(ca, cb); }); });
}

void passThroughChildren(GameObject* o, const std::string& parentName) {
  GameObject* parent = engine().find(parentName);
  if (!o || !parent) return;
  auto mine = o->getComponents<Collider2D>();
  PhysicsWorld& physics = engine().physics();
  for (size_t i = 0; i < parent->childCount(); ++i)
    forEachCollider(parent->child(i), [&](Collider2D* other) {
      for (Collider2D* c : mine) physics.ignore(c, other);
    });
}

void passThroughAll(const std::vector<GameObject*>& as, const std::vector<GameObject*>& bs) {
  std::vector<Collider2D*> cb;
  for (GameObject* b : bs) forEachCollider(b, [&](Collider2D* c) { cb.push_back(c); });
  PhysicsWorld& physics = engine().physics();
  for (GameObject* a : as)
    forEachCollider(a, [&](Collider2D* ca) {
      for (Collider2D* c : cb) physics.ignore(ca, c);
    });
}

void showHitMarker(GameObject* o) {
  if (o && o->child(0)) o->child(0)->setActive(true);
}

bool exists(const std::string& name) { return engine().find(name) != nullptr; }

bool existsUnhit(const std::string& name) {
  GameObject* o = engine().find(name);
  if (!o) return false;
  GameObject* marker = o->child(0);
  return !marker || !marker->activeSelf();
}

}  // namespace pf
