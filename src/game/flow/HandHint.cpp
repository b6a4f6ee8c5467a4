/*
 * Loops a press-and-pull gesture on its own object. The start hook captures the resting position
 * and scale, and update computes both afresh from the phase, so no error builds up over repeats.
 */
#include "game/flow/HandHint.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace pf {

namespace {

float smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

}  // namespace

void HandHint::onStart() {
  rest_ = gameObject()->localPosition();
  restScale_ = gameObject()->localScale();
}

// One gesture: press on the ring, pull out along `drag`, hold, glide back.
void HandHint::update() {
  if (period <= 0) return;
  // The remainder carries leftover time into the next gesture: with a period of 1.6, a phase of
  // 1.7 becomes 0.1, not 0.
  phase_ = std::fmod(phase_ + engine().deltaTime(), double(period));
  const float t = float(phase_ / period);
  float out = 0, squeeze = 1;
  if (t < 0.3f) {
    squeeze = press;
  } else if (t < 0.65f) {
    squeeze = press;
    out = smooth((t - 0.3f) / 0.35f);
  } else if (t < 0.8f) {
    out = 1;
  } else {
    out = 1 - smooth((t - 0.8f) / 0.2f);
  }
  gameObject()->setLocalPosition({rest_.x + drag.x * out, rest_.y + drag.y * out, rest_.z});
  gameObject()->setLocalScale({restScale_.x * squeeze, restScale_.y * squeeze});
}

void HandHint::describe(Describe<HandHint>& d) {
  d.field("drag", &HandHint::drag).field("period", &HandHint::period).field("press", &HandHint::press);
}

PF_COMPONENT(HandHint);

}  // namespace pf
