#include "game/mechanics/ParticlePile.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace pf {

std::vector<Vec2> ParticlePile::layout() const {
  std::vector<Vec2> out;
  if (size.x <= 0 || size.y <= 0) return out;
  float step = spacing;
  if (step <= 0) {
    if (count <= 0) return out;
    // Rows of a staggered pile are sqrt(3)/2 of a step apart.
    step = std::sqrt(size.x * size.y / (float(count) * 0.866f));
  }
  const float rowStep = step * 0.866f;
  const int cols = std::max(1, int(std::floor(size.x / step)));
  const int rows = std::max(1, int(std::floor(size.y / rowStep)) + 1);
  const int wanted = count > 0 ? count : cols * rows;
  Vec3 c = gameObject()->position();
  const float left = c.x - size.x / 2 + step / 2;
  const float bottom = c.y - size.y / 2 + step / 2;
  // A request beyond the box keeps stacking rows upward rather than losing
  // particles: the count is what the level's lava count depends on.
  for (int r = 0; int(out.size()) < wanted; ++r) {
    const bool shifted = r % 2 == 1;
    const int n = shifted ? std::max(1, cols - 1) : cols;
    for (int i = 0; i < n && int(out.size()) < wanted; ++i)
      out.push_back({left + (float(i) + (shifted ? 0.5f : 0.f)) * step, bottom + float(r) * rowStep});
    if (r > 100000) break;
  }
  return out;
}

void ParticlePile::onCreate() {
  GameObject* into = parent.empty() ? gameObject() : engine().find(parent);
  if (!into) {
    Log::error("ParticlePile on " + gameObject()->path() + ": no object named \"" + parent + "\"");
    return;
  }
  const float z = gameObject()->position().z;
  for (Vec2 p : layout()) engine().instantiate(prefab.name, {p.x, p.y, z}, 0, into);
}

void ParticlePile::describe(Describe<ParticlePile>& d) {
  d.field("prefab", &ParticlePile::prefab)
      .field("size", &ParticlePile::size)
      .field("count", &ParticlePile::count)
      .field("spacing", &ParticlePile::spacing)
      .field("parent", &ParticlePile::parent);
}

PF_COMPONENT(ParticlePile);

}  // namespace pf
