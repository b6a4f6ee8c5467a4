/*
 * Draws bursts and fades in answer to what happens to game objects. The pooled components end in
 * FxPool::burst, which finds or builds one shared copy of the effect prefab under a pool object
 * and asks its emitters for particles at the given point. SpawnOnDestroy can also place a separate
 * copy instead, and FadeOut works apart from the pool, lowering the alpha of its own object's
 * sprites frame by frame.
 */
#include "engine/Effects.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"

namespace pf {

namespace {
// Checked before each use, so a new pool object is created when this handle no longer leads to
// one.
ObjRef gPool;

GameObject* pooledEffect(const std::string& prefab, float z) {
  Engine& e = engine();
  if (!gPool) gPool = ObjRef(e.createObject("EffectsPool"));
  if (!gPool) return nullptr;
  if (GameObject* have = gPool->findChild(prefab)) return have;
  // The first burst of a kind decides the depth its particles draw at.
  GameObject* made = e.instantiate(prefab, {0, 0, z}, 0, gPool.get());
  // The prefab name is the key findChild searches by. Under another name the shared copy would not
  // be found and the next burst would build a second one.
  if (made) made->name = prefab;
  return made;
}

// An object's own emitters come before those of its children, depth first.
void collectEmitters(GameObject* o, std::vector<ParticleEmitter*>& out) {
  for (ParticleEmitter* pe : o->getComponents<ParticleEmitter>()) out.push_back(pe);
  for (size_t i = 0; i < o->childCount(); ++i) collectEmitters(o->child(i), out);
}
}  // namespace

// The count goes to each emitter, not to the prefab as a whole: with two emitters, a count of 4
// asks for 8 particles.
void FxPool::burst(const std::string& prefab, Vec2 worldPos, int count, float z) {
  if (!Engine::exists() || prefab.empty() || count <= 0) return;
  GameObject* fx = pooledEffect(prefab, z);
  if (!fx) return;
  std::vector<ParticleEmitter*> emitters;
  collectEmitters(fx, emitters);
  for (ParticleEmitter* pe : emitters) pe->emitAt(worldPos, count);
}

// --- SpawnOnDestroy --------------------------------------------------------------

void SpawnOnDestroy::onDestroy() {
  // Only an object the game destroys in play: not one swept away with its
  // scene, nor a component taken off on its own.
  if (!Engine::exists() || !engine().destroyingInPlay() || !gameObject()->destroyPending()) return;
  if (prefab.name.empty()) return;
  GameObject* self = gameObject();
  Vec3 p = self->position();
  Vec2 at{p.x + offset.x, p.y + offset.y};
  if (pooled) {
    FxPool::burst(prefab.name, at, count, z);
    return;
  }
  GameObject* fx = engine().instantiate(prefab.name, {at.x, at.y, z}, keepScale ? self->rotation() : 0.f);
  if (fx && keepScale) {
    // The object's world scale multiplies the scale the prefab came with: an effect of 2 left by
    // an object of 0.5 ends up at 1.
    Vec2 s = self->worldMatrix().scale();
    Vec2 own = fx->localScale();
    fx->setLocalScale({own.x * s.x, own.y * s.y});
  }
}

void SpawnOnDestroy::describe(Describe<SpawnOnDestroy>& d) {
  d.field("prefab", &SpawnOnDestroy::prefab)
      .field("offset", &SpawnOnDestroy::offset)
      .field("keepScale", &SpawnOnDestroy::keepScale)
      .field("pooled", &SpawnOnDestroy::pooled)
      .field("count", &SpawnOnDestroy::count)
      .field("z", &SpawnOnDestroy::z);
}

PF_COMPONENT(SpawnOnDestroy);

// --- BurstOnStart ----------------------------------------------------------------

void BurstOnStart::onStart() { FxPool::burst(prefab.name, gameObject()->position().xy(), count, z); }

void BurstOnStart::describe(Describe<BurstOnStart>& d) {
  d.field("prefab", &BurstOnStart::prefab).field("count", &BurstOnStart::count).field("z", &BurstOnStart::z);
}

PF_COMPONENT(BurstOnStart);

// --- ContactBurst ----------------------------------------------------------------

void ContactBurst::onContactBegin(const Contact& c) {
  // Tested before the cooldown, so a touch by an object with another tag does not use it up.
  if (!tags.empty() && std::find(tags.begin(), tags.end(), c.otherTag()) == tags.end()) return;
  double now = engine().time();
  // With a cooldown of 0.15, touches at 1.00, 1.10 and 1.20 seconds burst at the first and third.
  // The start value of last_ lies far in the past, so the first touch passes.
  if (now - last_ < cooldown) return;
  last_ = now;
  FxPool::burst(prefab.name, c.point, count, z);
}

void ContactBurst::describe(Describe<ContactBurst>& d) {
  d.field("prefab", &ContactBurst::prefab)
      .field("tags", &ContactBurst::tags)
      .field("count", &ContactBurst::count)
      .field("cooldown", &ContactBurst::cooldown)
      .field("z", &ContactBurst::z);
}

PF_COMPONENT(ContactBurst);

// --- FadeOut ---------------------------------------------------------------------

void FadeOut::onStart() {
  begun_ = engine().time();
  from_ = gameObject()->localPosition();
  // The starting alphas, in component order. update pairs them with the sprites by index and
  // scales from them, not from the current alpha, which would compound the fade.
  for (SpriteRenderer* sr : gameObject()->getComponents<SpriteRenderer>()) alphas_.push_back(sr->color.a);
}

void FadeOut::update() {
  // With delay and duration both 0.5, at 0.75 seconds t is 0.25 and k is 0.5: an alpha of 0.8 has
  // become 0.4 and half the sink is done.
  float t = float(engine().time() - begun_) - delay;
  if (t < 0) return;
  float k = duration > 0 ? std::clamp(t / duration, 0.f, 1.f) : 1.f;
  auto sprites = gameObject()->getComponents<SpriteRenderer>();
  for (size_t i = 0; i < sprites.size() && i < alphas_.size(); ++i) sprites[i]->color.a = alphas_[i] * (1 - k);
  gameObject()->setLocalPosition({from_.x + sink.x * k, from_.y + sink.y * k, from_.z});
  // Comes after the writes above, so the last step leaves alpha 0 and the full sink in place.
  if (k >= 1) enabled = false;
}

void FadeOut::describe(Describe<FadeOut>& d) {
  d.field("delay", &FadeOut::delay).field("duration", &FadeOut::duration).field("sink", &FadeOut::sink);
}

PF_COMPONENT(FadeOut);

}  // namespace pf
