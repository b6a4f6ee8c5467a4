/*
 * Spawns, moves and ages the particles of one emitter. play(), simulate() and emitAt() all end in
 * emitFrom(), where particles are made; the first two go through emit(). simulate() moves and
 * removes the old particles before it emits, so a new one stays at its starting point until the
 * next call. The random stream is seeded at the first draw, so the number and order of draws
 * decide how a seeded effect looks.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace pf {

namespace {
// Emitters without a seed of their own take the next of this sequence, so a
// shot of the same run looks the same every time.
uint64_t gNextSeed = 0x9e3779b97f4a7c15ull;

// The state moves on by an odd constant, so it passes through all 2^64 values before it repeats;
// the shifts and multiplications only scramble what is returned.
uint64_t splitmix(uint64_t& s) {
  uint64_t z = (s += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
}  // namespace

float ParticleEmitter::random01() {
  if (!seeded_) {
    rng_ = seed ? uint64_t(seed) : splitmix(gNextSeed);
    seeded_ = true;
  }
  // The top 24 bits fit a float exactly, so the result runs from 0 up to 16777215/16777216 and
  // does not round up to 1.
  return float(splitmix(rng_) >> 40) / float(1u << 24);
}

void ParticleEmitter::emit(int n) {
  GameObject* o = gameObject();
  if (!o || n <= 0) return;
  emitFrom(o->worldMatrix(), {0, 0}, n);
}

void ParticleEmitter::emitAt(Vec2 worldPos, int n) {
  GameObject* o = gameObject();
  if (!o || n <= 0) return;
  Affine m = o->worldMatrix();
  // Only the translation is replaced, so the emitter's own scale and rotation still shape the
  // particles.
  if (worldSpace) {
    m.tx = worldPos.x;
    m.ty = worldPos.y;
    emitFrom(m, {0, 0}, n);
  } else {
    // Local particles start from the point in the emitter's own frame.
    emitFrom(m, m.inverse().apply(worldPos), n);
  }
}

// Particles beyond maxParticles are dropped, not queued. localOrigin counts for local particles
// only; in world space `m` already holds the place.
void ParticleEmitter::emitFrom(const Affine& m, Vec2 localOrigin, int n) {
  Vec2 sc = m.scale();
  // One factor for both axes, their geometric mean: a scale of (2, 8) gives 4. The absolute value
  // keeps a mirrored emitter from taking the root of a negative number.
  float k = std::sqrt(std::abs(sc.x * sc.y));
  float rotDeg = worldSpace ? m.rotationDeg() : 0.f;
  for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    Vec2 local{randomRange(-area.x / 2, area.x / 2), randomRange(-area.y / 2, area.y / 2)};
    float ang = degToRad(direction + rotDeg + randomRange(-spread / 2, spread / 2));
    float speed = randomRange(speedMin, speedMax) * (worldSpace ? k : 1.f);
    p.pos = worldSpace ? m.apply(local) : localOrigin + local;
    p.vel = {std::cos(ang) * speed, std::sin(ang) * speed};
    p.life = std::max(0.01f, lifetime * (1 - lifetimeJitter * random01()));
    p.rot = randomRange(0, 360);
    p.spin = randomRange(-spinMax, spinMax);
    p.sizeScale = 1 - sizeJitter * random01();
    particles_.push_back(p);
  }
}

// Particles still in flight stay and count against maxParticles; only the clock and the carried
// fraction start again.
void ParticleEmitter::play() {
  emitting = true;
  elapsed_ = 0;
  pending_ = 0;
  emit(burst);
}

void ParticleEmitter::stop() { emitting = false; }

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  float k = 1;
  if (worldSpace && gameObject()) {
    Vec2 sc = gameObject()->worldMatrix().scale();
    k = std::sqrt(std::abs(sc.x * sc.y));
  }
  // The clamp keeps a long frame from turning particles round: drag 3 with dt 0.5 would give -0.5
  // and gives 0.
  float damp = drag > 0 ? std::max(0.f, 1 - drag * dt) : 1.f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel.y -= gravity * k * dt;
    p.vel = p.vel * damp;
    p.pos += p.vel * dt;
    p.rot += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!emitting) return;
  elapsed_ += dt;
  float emitFor = dt;
  if (duration > 0 && elapsed_ >= duration) {
    // Only the part of the frame before the end emits: duration 1, elapsed 1.05 after a dt of 0.1
    // leaves 0.05.
    emitFor = std::max(0.f, dt - (elapsed_ - duration));
    emitting = false;
  }
  // The fraction is carried over, so low rates work at short frames: rate 10 with dt 0.04 adds 0.4
  // a call, and the third call emits one and keeps 0.2.
  pending_ += rate * emitFor;
  int n = int(pending_);
  pending_ -= float(n);
  emit(n);
}

void ParticleEmitter::onStart() {
  started_ = true;
  // Kept because `emitting` changes with stop() and at the end of the duration, while onEnable()
  // needs the value from the start.
  autoPlay_ = emitting;
  if (emitting) play();
}

void ParticleEmitter::update() { simulate(engine().deltaTime()); }

void ParticleEmitter::onActiveChanged(bool on) {
  // A hidden effect leaves nothing behind to pop up when it is shown again.
  if (!on) particles_.clear();
}

void ParticleEmitter::onEnable() {
  // Before its first start the start hook plays it.
  if (started_ && autoPlay_ && replayOnShow) play();
}

void ParticleEmitter::describe(Describe<ParticleEmitter>& d) {
  d.field("emitting", &ParticleEmitter::emitting)
      .field("replayOnShow", &ParticleEmitter::replayOnShow)
      .field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("duration", &ParticleEmitter::duration)
      .field("maxParticles", &ParticleEmitter::maxParticles)
      .field("area", &ParticleEmitter::area)
      .field("worldSpace", &ParticleEmitter::worldSpace)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("lifetimeJitter", &ParticleEmitter::lifetimeJitter)
      .field("speedMin", &ParticleEmitter::speedMin)
      .field("speedMax", &ParticleEmitter::speedMax)
      .field("direction", &ParticleEmitter::direction)
      .field("spread", &ParticleEmitter::spread)
      .field("gravity", &ParticleEmitter::gravity)
      .field("drag", &ParticleEmitter::drag)
      .field("startSize", &ParticleEmitter::startSize)
      .field("endSize", &ParticleEmitter::endSize)
      .field("sizeJitter", &ParticleEmitter::sizeJitter)
      .field("startColor", &ParticleEmitter::startColor)
      .field("endColor", &ParticleEmitter::endColor)
      .field("shape", &ParticleEmitter::shape)
      .field("spinMax", &ParticleEmitter::spinMax)
      .field("additive", &ParticleEmitter::additive)
      .field("seed", &ParticleEmitter::seed)
      .method("play", &ParticleEmitter::play)
      .method("stop", &ParticleEmitter::stop);
}

PF_COMPONENT(ParticleEmitter);

}  // namespace pf
