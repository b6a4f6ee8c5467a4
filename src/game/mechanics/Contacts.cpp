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

void passThrough(GameObject* a, GameObject* b) {
  if (!a || !b) return;
  auto bs = b->getComponents<Collider2D>();
  for (Collider2D* ca : a->getComponents<Collider2D>())
    for (Collider2D* cb : bs) engine().physics().ignore(ca, cb);
}

void passThroughChildren(GameObject* o, const std::string& parentName) {
  GameObject* parent = engine().find(parentName);
  if (!o || !parent) return;
  for (size_t i = 0; i < parent->childCount(); ++i) passThrough(o, parent->child(i));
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
