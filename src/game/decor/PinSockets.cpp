#include "game/decor/PinSockets.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

namespace pf {

namespace {

// A slab of stone or ground as drawn: its sprite's rectangle in the world.
struct Slab {
  GameObject* object;
  Affine toLocal;
  Vec2 half;
  float z;
  bool holds(Vec2 world) const {
    Vec2 p = toLocal.apply(world);
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
  }
};

bool isStone(const std::string& sprite) {
  return sprite == "Wall" || sprite == "Ledge" || sprite == "Ground" || sprite == "Base";
}

std::vector<Slab> slabsOf(Engine& e) {
  std::vector<Slab> out;
  for (SpriteRenderer* s : e.findObjectsOfType<SpriteRenderer>()) {
    GameObject* o = s->gameObject();
    if (!isStone(s->sprite.name) || !o->getComponent<BoxCollider2D>()) continue;
    out.push_back({o, o->worldMatrix().inverse(), s->size * 0.5f, o->position().z});
  }
  return out;
}

const Slab* slabAt(const std::vector<Slab>& slabs, Vec2 p) {
  for (auto& s : slabs)
    if (s.holds(p)) return &s;
  return nullptr;
}

constexpr float kStep = 0.01f;
constexpr float kInset = 0.05f;  // the socket's centre lies this far into the stone
constexpr float kRingOffset = 0.2f;  // a pin's ring sits this far beyond its bar's end

}  // namespace

void PinSockets::onStart() {
  Engine& e = engine();
  const std::vector<Slab> slabs = slabsOf(e);
  auto cut = [&](const Slab& slab, Vec2 face, Vec2 into, float thickness) {
    Vec2 at = face + into * kInset;
    float deg = std::atan2(into.y, into.x) * 180.f / 3.14159265f;
    GameObject* socket = e.instantiate(prefab, {at.x, at.y, slab.z + 0.01f}, deg, slab.object);
    if (!socket) return;
    if (auto* s = socket->getComponent<SpriteRenderer>()) {
      Vec2 k = slab.object->worldMatrix().scale();
      s->size = {s->size.x / k.x, std::max(s->size.y, thickness * 1.6f) / k.y};
    }
  };
  for (auto& root : e.roots()) {
    GameObject* pin = root.get();
    if (!pin->activeInHierarchy() || pin->name.rfind("PinParent", 0) != 0) continue;
    GameObject* bar = pin->findChild("Bar");
    auto* look = bar ? bar->getComponent<SpriteRenderer>() : nullptr;
    if (!look || look->size.x <= 0) continue;
    const Affine m = bar->worldMatrix();
    Vec2 along = m.applyDir({1, 0});
    const float len = std::sqrt(along.x * along.x + along.y * along.y);
    if (len <= 0) continue;
    along = along * (1 / len);
    const float half = look->size.x / 2, thick = look->size.y;
    // The tip: walk back from it along the bar to the face it comes out of.
    const Vec2 tip = m.apply({half, 0});
    if (const Slab* s = slabAt(slabs, tip)) {
      Vec2 p = tip;
      for (float d = 0; d < 2 * half && s->holds(p); d += kStep) p = tip - along * d;
      if (!s->holds(p)) cut(*s, p, along, thick);
    }
    // Behind the ring: the first stone the pulled pin slides into.
    const Vec2 ring = m.apply({-half - kRingOffset, 0});
    if (slabAt(slabs, ring)) continue;
    for (float d = 0; d < reach; d += kStep) {
      Vec2 p = ring - along * d;
      if (const Slab* s = slabAt(slabs, p)) {
        cut(*s, p, along * -1.f, thick);
        break;
      }
    }
  }
}

void PinSockets::describe(Describe<PinSockets>& d) {
  d.field("prefab", &PinSockets::prefab).field("reach", &PinSockets::reach);
}

PF_COMPONENT(PinSockets);

}  // namespace pf
