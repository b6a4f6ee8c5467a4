#include "game/mechanics/ParticlePile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ContentLimits.h"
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
  // Whole particles inside the box: a step apart, half a step from its edges.
  const int cols = std::max(1, int(std::floor(size.x / step + 1e-4f)));
  const int rows = std::max(1, int(std::floor((size.y - step) / rowStep + 1e-4f)) + 1);
  auto inRow = [&](int r) { return r % 2 == 1 ? std::max(1, cols - 1) : cols; };
  int capacity = 0;
  for (int r = 0; r < rows; ++r) capacity += inRow(r);
  const int wanted = count > 0 ? count : capacity;
  Vec3 c = gameObject()->position();
  const float left = c.x - size.x / 2 + step / 2;
  const float bottom = c.y - size.y / 2 + step / 2;
  // A request beyond the box keeps stacking rows upward rather than losing
  // particles: the count is what the level's lava count depends on.
  for (int r = 0; int(out.size()) < wanted; ++r) {
    const bool shifted = r % 2 == 1;
    const int n = inRow(r);
    for (int i = 0; i < n && int(out.size()) < wanted; ++i) {
      // A little unevenness, the same every time: a perfectly packed pile
      // locks like a crystal and pours far slower than a liquid.
      uint32_t h = uint32_t(out.size()) * 2654435761u;
      float jx = (float((h >> 8) & 255) / 255.f - 0.5f) * 0.2f * step;
      float jy = (float((h >> 16) & 255) / 255.f - 0.5f) * 0.2f * step;
      out.push_back({left + (float(i) + (shifted ? 0.5f : 0.f)) * step + jx, bottom + float(r) * rowStep + jy});
    }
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

// A pile of a billion drops would fill the memory before the level starts:
// the particles a pile will lay out are counted at load, into the scene's
// objects as well.
static void checkPile(const ParticlePile& p, const LoadContext& where) {
  const int most = limits::kParticlesPerPile;
  if (p.count < 0 || p.count > most)
    where.fail("ParticlePile.count", "must be from 0 (fill the box) to " + std::to_string(most));
  if (!(p.spacing >= 0)) where.fail("ParticlePile.spacing", "must be 0 or more");
  double planned = p.count;
  if (p.count == 0 && p.spacing > 0 && p.size.x > 0 && p.size.y > 0) {
    double cols = std::max(1.0, std::floor(double(p.size.x) / p.spacing));
    double rows = std::max(1.0, std::floor((double(p.size.y) - p.spacing) / (p.spacing * 0.866)) + 1);
    planned = cols * rows;
    if (planned > most)
      where.fail("ParticlePile.spacing", "the box would hold about " + std::to_string(int64_t(std::min(planned, 1e18))) +
                                             " particles; at most " + std::to_string(most) + " are laid out");
  }
  if (where.objectCount) *where.objectCount += std::size_t(planned);
}

void ParticlePile::describe(Describe<ParticlePile>& d) {
  d.field("prefab", &ParticlePile::prefab)
      .field("size", &ParticlePile::size)
      .field("count", &ParticlePile::count)
      .field("spacing", &ParticlePile::spacing)
      .field("parent", &ParticlePile::parent)
      .limit(&checkPile);
}

PF_COMPONENT(ParticlePile);

}  // namespace pf
