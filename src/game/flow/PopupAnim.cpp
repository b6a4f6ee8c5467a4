#include "game/flow/PopupAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace pf {

namespace {
// Overshoots a little past 1 and comes back: the "pop" of a popup.
float backOut(float u) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  float v = u - 1;
  return 1 + c3 * v * v * v + c1 * v * v;
}
}  // namespace

void PopupAnim::onCreate() {
  if (auto* img = gameObject()->getComponent<Image>()) dimAlpha_ = img->color.a;
}

void PopupAnim::onEnable() {
  // Shown: start small, this very frame.
  out_ = false;
  running_ = true;
  begun_ = engine().time();
  apply(0);
}

void PopupAnim::Out() {
  if (!gameObject()->activeInHierarchy()) return;
  out_ = true;
  running_ = true;
  begun_ = engine().time();
}

float PopupAnim::progress() const {
  if (!running_) return out_ ? 0.f : 1.f;
  float t = duration > 0 ? float(engine().time() - begun_) / duration : 1.f;
  t = std::clamp(t, 0.f, 1.f);
  return out_ ? 1 - t : t;
}

void PopupAnim::update() {
  if (!running_) return;
  float len = out_ ? duration * 0.6f : duration;
  float t = len > 0 ? float(engine().time() - begun_) / len : 1.f;
  apply(std::min(t, 1.f));
  if (t >= 1) running_ = false;
}

void PopupAnim::apply(float t) {
  // The panel's own size, read when it first shows: references to other
  // objects are only set once the whole scene is built.
  if (!restKnown_) {
    rest_ = target()->localScale();
    restKnown_ = true;
  }
  float k, a;
  if (out_) {
    // Away quicker than it came, without the bounce.
    k = 1 - (1 - from) * t * t;
    a = 1 - t;
  } else {
    k = from + (1 - from) * backOut(t);
    a = std::min(1.f, t * 2.5f);
  }
  target()->setLocalScale({rest_.x * k, rest_.y * k});
  if (panel)
    if (auto* img = gameObject()->getComponent<Image>()) img->color.a = dimAlpha_ * a;
}

void PopupAnim::describe(Describe<PopupAnim>& d) {
  d.field("from", &PopupAnim::from)
      .field("duration", &PopupAnim::duration)
      .field("panel", &PopupAnim::panel)
      .method("Out", &PopupAnim::Out);
}

PF_COMPONENT(PopupAnim);

}  // namespace pf
