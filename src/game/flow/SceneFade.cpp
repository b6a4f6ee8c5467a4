/*
 * Fades its own Image by elapsed game time: the start hook begins the clearing, Out begins the
 * drawing, and update steps whichever began last.
 */
#include "game/flow/SceneFade.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace pf {

void SceneFade::onStart() {
  // The image's own alpha is the full veil, which both fades scale: 0.8 clears to 0 and returns to
  // 0.8.
  if (auto* img = gameObject()->getComponent<Image>()) alpha_ = img->color.a;
  begun_ = engine().time();
  running_ = true;
  out_ = false;
}

void SceneFade::Out() {
  begun_ = engine().time();
  running_ = true;
  out_ = true;
}

void SceneFade::update() {
  if (!running_) return;
  float len = out_ ? outTime : inTime;
  float t = len > 0 ? std::clamp(float(engine().time() - begun_) / len, 0.f, 1.f) : 1.f;
  float eased = t * t * (3 - 2 * t);
  if (auto* img = gameObject()->getComponent<Image>()) img->color.a = alpha_ * (out_ ? eased : 1 - eased);
  if (t >= 1) running_ = false;
}

void SceneFade::describe(Describe<SceneFade>& d) {
  d.field("inTime", &SceneFade::inTime).field("outTime", &SceneFade::outTime).method("Out", &SceneFade::Out);
}

PF_COMPONENT(SceneFade);

}  // namespace pf
