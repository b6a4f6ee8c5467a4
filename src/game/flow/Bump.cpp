/*
 * Play enlarges the object at once and stamps the time, and update eases it back to the size taken
 * in onCreate, so repeated plays never add up.
 */
#include "game/flow/Bump.h"

#include <algorithm>

#include "engine/Engine.h"

namespace pf {

void Bump::onCreate() { rest_ = gameObject()->localScale(); }

void Bump::Play() {
  at_ = engine().time();
  playing_ = true;
  gameObject()->setLocalScale(rest_ * (1 + amount));
}

void Bump::update() {
  if (!playing_) return;
  float t = duration > 0 ? std::clamp(float(engine().time() - at_) / duration, 0.f, 1.f) : 1.f;
  // The squared term falls fastest at first: with amount 0.22, halfway through gives 1 + 0.22 *
  // 0.25 = 1.055.
  float k = 1 + amount * (1 - t) * (1 - t);
  gameObject()->setLocalScale(rest_ * k);
  if (t >= 1) playing_ = false;
}

void Bump::describe(Describe<Bump>& d) {
  d.field("amount", &Bump::amount).field("duration", &Bump::duration).method("Play", &Bump::Play);
}

PF_COMPONENT(Bump);

}  // namespace pf
