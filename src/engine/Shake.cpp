/*
 * Keeps one global shake and works out the view offset from it on demand. kick() records source,
 * start time, amplitude and duration; offset() recomputes from engine time at each call, so
 * nothing has to be ticked. The record stops counting once its source dies or no engine exists.
 */
#include "engine/Shake.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace pf {

namespace {
struct Shake {
  std::shared_ptr<Life> source;
  double start = 0;
  float amplitude = 0, duration = 0;
} gShake;

float envelope(float duration, double t) {
  if (duration <= 0 || t < 0 || t >= duration) return 0;
  float k = 1 - float(t) / duration;
  // Squaring makes the fade quick at first and gentle at the end: halfway through, a quarter of
  // the strength is left.
  return k * k;
}

bool live() { return gShake.source && gShake.source->alive && Engine::exists(); }
}  // namespace

Vec2 ScreenShake::offsetAt(float amplitude, float duration, double t) {
  float e = amplitude * envelope(duration, t);
  if (e <= 0) return {0, 0};
  // Two unrelated rates, so the view wanders rather than swinging on a line.
  float a = float(t) * 2 * kPi;
  return {e * std::sin(a * 23.f), e * std::cos(a * 17.f + 1.3f)};
}

void ScreenShake::kick(float amplitude, float duration, const std::shared_ptr<Life>& source) {
  if (!Engine::exists() || amplitude <= 0 || duration <= 0 || !source) return;
  double now = engine().time();
  // The new kick is measured against what is left of the running shake, not its starting strength:
  // halfway through a 0.06 shake 0.015 remains, so a kick of 0.02 replaces it and one of 0.01 is
  // ignored.
  float left = live() ? gShake.amplitude * envelope(gShake.duration, now - gShake.start) : 0.f;
  if (left >= amplitude) return;
  gShake = {source, now, amplitude, duration};
}

Vec2 ScreenShake::offset() {
  if (!live()) return {0, 0};
  return offsetAt(gShake.amplitude, gShake.duration, engine().time() - gShake.start);
}

void CameraShake::onStart() {
  started_ = true;
  ScreenShake::kick(amplitude, duration, life());
}

void CameraShake::onEnable() {
  // Before its first start the start hook kicks it.
  if (started_) ScreenShake::kick(amplitude, duration, life());
}

void CameraShake::describe(Describe<CameraShake>& d) {
  d.field("amplitude", &CameraShake::amplitude).field("duration", &CameraShake::duration);
}

PF_COMPONENT(CameraShake);

}  // namespace pf
