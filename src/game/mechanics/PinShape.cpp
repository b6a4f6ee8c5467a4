#include "game/mechanics/PinShape.h"

#include "engine/Physics.h"
#include "engine/Sprite.h"

namespace pf {

void PinShape::onCreate() {
  GameObject* pin = gameObject();
  GameObject* bar = pin->child(0);
  const float handleX = -length / 2 - 0.2f;
  if (auto* c = pin->getComponent<CircleCollider2D>()) c->offset = {handleX, 0};
  // A sheep pin blocks with a box on the pin object itself; a hero pin's bar
  // carries its own.
  if (auto* b = pin->getComponent<BoxCollider2D>()) b->size = {length, thickness};
  if (!bar) return;
  if (auto* b = bar->getComponent<BoxCollider2D>()) b->size = {length, thickness};
  if (auto* s = bar->getComponent<SpriteRenderer>()) s->size = {length, thickness};
  if (GameObject* handle = bar->findChild("Handle")) handle->setLocalPosition({handleX, 0, handle->localPosition().z});
}

void PinShape::describe(Describe<PinShape>& d) {
  d.field("length", &PinShape::length).field("thickness", &PinShape::thickness);
}

PF_COMPONENT(PinShape);

}  // namespace pf
