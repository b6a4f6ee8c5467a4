/*
 * Each update adds speed times the frame's time to the object's rotation, after onStart has folded
 * the direction switch into the sign of speed.
 */
#include "game/decor/WindMill.h"

#include "engine/Engine.h"

namespace pf {

void WindMill::onStart() {
  if (!DirectRight) speed = -speed;
}

void WindMill::update() {
  GameObject* o = gameObject();
  o->setLocalRotation(o->localRotation() + speed * engine().deltaTime());
}

void WindMill::describe(Describe<WindMill>& d) {
  d.field("DirectRight", &WindMill::DirectRight).field("speed", &WindMill::speed);
}

PF_COMPONENT(WindMill);

}  // namespace pf
