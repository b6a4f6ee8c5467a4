/*
 * Each update scales the resting size by a sine swell and by the press scale of the object's
 * Button, if it has one; Stop hands scaling back to that button.
 */
#include "game/flow/ButtonPulse.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace pf {

void ButtonPulse::onStart() {
  rest_ = gameObject()->localScale();
  restKnown_ = true;
  // The breath and a press's dip share the scale: the pulse applies both.
  if (auto* b = gameObject()->getComponent<Button>()) b->scaleDrivenElsewhere = true;
}

void ButtonPulse::update() {
  phase_ += engine().deltaTime();
  if (period <= 0) return;
  // With period 0.9 and amount 0.06, the peak of 1.06 comes at 0.225 s.
  float k = 1.f + amount * std::sin(float(2.0 * kPi * phase_ / period));
  if (auto* b = gameObject()->getComponent<Button>()) k *= b->pressScale();
  gameObject()->setLocalScale({rest_.x * k, rest_.y * k});
}

void ButtonPulse::Stop() {
  enabled = false;
  if (auto* b = gameObject()->getComponent<Button>()) b->scaleDrivenElsewhere = false;
  // Before onStart, rest_ is just its default and would overwrite the object's real scale.
  if (restKnown_) gameObject()->setLocalScale(rest_);
}

void ButtonPulse::describe(Describe<ButtonPulse>& d) {
  d.field("amount", &ButtonPulse::amount).field("period", &ButtonPulse::period);
}

PF_COMPONENT(ButtonPulse);

}  // namespace pf
