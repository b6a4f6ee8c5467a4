#pragma once
// Scene steps the hero-pair level scripts repeat: a character's hit marker
// (its first child), an effect switched on where something was hit, and
// taking a character's physics away so it stays where it is.
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace pf::hero {

inline GameObject* hitMarker(const ObjRef& o) { return o ? o->child(0) : nullptr; }

inline void markHit(const ObjRef& o) {
  if (GameObject* m = hitMarker(o)) m->setActive(true);
}

// A character that is gone, or has no marker, counts as not hit.
inline bool isHit(const ObjRef& o) {
  GameObject* m = hitMarker(o);
  return m && m->activeSelf();
}

// Switches the effect on and moves it to the spot; the effect keeps its own
// depth so it draws in front of the characters.
inline void showAt(const ObjRef& fx, Vec3 spot) {
  if (!fx) return;
  fx->setActive(true);
  fx->setPosition({spot.x, spot.y, fx->position().z});
}

inline void removeCollider(const ObjRef& o, double delay = 0) {
  if (o) engine().removeComponent(o->getComponent<Collider2D>(), delay);
}

inline void removeBoxCollider(const ObjRef& o, double delay = 0) {
  if (o) engine().removeComponent(o->getComponent<BoxCollider2D>(), delay);
}

inline void removeBody(const ObjRef& o, double delay = 0) {
  if (o) engine().removeComponent(o->getComponent<RigidBody2D>(), delay);
}

// Pinned where it stands: neither falls nor collides any more.
inline void pinDown(const ObjRef& o, double delay = 0) {
  removeCollider(o, delay);
  removeBody(o, delay);
}

inline void mirror(const ObjRef& o, float s) {
  if (o) o->setLocalScale({-s, s});
}

}  // namespace pf::hero
