#include "engine/Liquid.h"

#include <algorithm>
#include <cmath>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace pf {

namespace {

ObjRef gLiquids;  // the scene's "Liquids" object, parent of every surface

// Each drop adds (1 - d²/R²)² within R of it; the surface is where the sum
// reaches kLevel. A lone drop's surface then lies kLoneRadius * R from it.
// A high level with a wide reach lets many drops share in every point of a
// pool's top, so it lies flat instead of showing each ball, while two drops
// that touch still share one body.
constexpr float kLevel = 0.7f;
const float kLoneRadius = std::sqrt(1 - std::sqrt(kLevel));

// A drop falling faster than this (world units a second) that is stopped
// within a frame has landed.
constexpr float kFallSpeed = 2.2f;
constexpr float kFreeFall = 0.2f;  // seconds
constexpr int kSplashesPerFrame = 3;
// The most grid cells one quad of a pool's inside spans.
constexpr int kRun = 6;

Vec2 clampLength(Vec2 v, float len) {
  float l = v.length();
  return l > len && l > 0 ? v * (len / l) : v;
}

Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Vec2 unit(Vec2 v) {
  float l = v.length();
  return l > 1e-9f ? v * (1 / l) : Vec2{0, 1};
}

uint32_t hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  return x ^ (x >> 16);
}

}  // namespace

// --- Liquid --------------------------------------------------------------------------

void Liquid::onStart() {
  GameObject* o = gameObject();
  const std::string& key = group.empty() ? o->tag : group;
  if (LiquidSurface* s = LiquidSurface::of(key.empty() ? std::string("Liquid") : key, *this, o->position().z))
    s->add(this);
}

void Liquid::describe(Describe<Liquid>& d) {
  d.field("group", &Liquid::group)
      .field("radius", &Liquid::radius)
      .field("top", &Liquid::top)
      .field("deep", &Liquid::deep)
      .field("rim", &Liquid::rim)
      .field("edge", &Liquid::edge)
      .field("depth", &Liquid::depth)
      .field("shine", &Liquid::shine)
      .field("spots", &Liquid::spots)
      .field("spotStyle", &Liquid::spotStyle)
      .field("splash", &Liquid::splash);
}

PF_COMPONENT(Liquid);

// --- LiquidSurface: who belongs --------------------------------------------------------

LiquidSurface* LiquidSurface::of(const std::string& group, const LiquidStyle& style, float z) {
  Engine& e = engine();
  if (!gLiquids) gLiquids = ObjRef(e.createObject("Liquids"));
  // Not named like its drops: the levels look for what is left of a liquid
  // ("Stone", "Lava") by name, and must not find the surface drawing it.
  const std::string name = group + "Surface";
  if (GameObject* have = gLiquids->findChild(name))
    if (auto* s = have->getComponent<LiquidSurface>()) return s;
  GameObject* o = e.createObject(name, gLiquids.get());
  o->setLocalPosition({0, 0, z});
  auto* s = o->addComponent<LiquidSurface>();
  s->style_ = style;
  s->splashZ_ = z + 0.05f;
  return s;
}

void LiquidSurface::add(Liquid* drop) {
  Vec2 p = drop->gameObject()->position().xy();
  Member m;
  m.drop = Ref<Liquid>(drop);
  m.shown = m.last = p;
  m.quiet = 1;
  m.id = hash(nextId_++ * 2654435761u + 17u);
  members_.push_back(m);
}

void LiquidSurface::prune() {
  members_.erase(std::remove_if(members_.begin(), members_.end(),
                                [](const Member& m) {
                                  Liquid* d = m.drop.get();
                                  return !d || !d->activeAndEnabled() || d->gameObject()->destroyPending();
                                }),
                 members_.end());
}

// A drop with open space around it, at the edge of its liquid: a drop inside
// a falling mass that lands with it throws no splash of its own.
bool LiquidSurface::exposed(Vec2 p) const {
  const float reach = style_.radius * 2.4f, reach2 = reach * reach;
  int near = 0;
  for (const Member& o : members_) {
    Vec2 d = o.last - p;
    if (d.x * d.x + d.y * d.y < reach2 && ++near > 4) return false;
  }
  return true;
}

void LiquidSurface::update() {
  prune();
  float dt = engine().deltaTime();
  if (dt <= 0) return;
  int splashes = 0;
  for (Member& m : members_) {
    Vec2 p = m.drop->gameObject()->position().xy();
    Vec2 v = (p - m.last) * (1 / dt);
    m.quiet += dt;
    // A drop that fell freely for a while, fast, and has all but stopped has
    // hit something; a pile settling into its tank never falls that long.
    bool landed = m.falling >= kFreeFall && m.vel.y < -kFallSpeed && v.y > m.vel.y * 0.35f && m.quiet > 0.4f;
    m.falling = v.y < -1.f ? m.falling + dt : 0.f;
    if (landed && splashes < kSplashesPerFrame && !style_.splash.name.empty() && exposed(p)) {
      FxPool::burst(style_.splash.name, {p.x, p.y - style_.radius * 0.5f}, 3, splashZ_);
      m.quiet = 0;
      ++splashes;
    }
    m.shown = p + clampLength(m.shown - p, kStill);
    m.last = p;
    m.vel = v;
  }
}

// --- LiquidSurface: drawing -------------------------------------------------------------

void LiquidSurface::paint(PaintTarget& t) {
  prune();
  if (members_.empty()) return;
  const Affine& toPx = t.toPixel();
  const float pxPerUnit = std::sqrt(std::abs(toPx.a * toPx.d - toPx.b * toPx.c));
  if (pxPerUnit <= 0) return;
  const float R = style_.radius / kLoneRadius, R2 = R * R;

  // The grid: fine enough that the surface is smooth at this size, coarse
  // enough that a screenful of drops stays cheap.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Member& m : members_) {
    x0 = std::min(x0, m.shown.x);
    y0 = std::min(y0, m.shown.y);
    x1 = std::max(x1, m.shown.x);
    y1 = std::max(y1, m.shown.y);
  }
  x0 -= R * 1.2f;
  y0 -= R * 1.2f;
  x1 += R * 1.2f;
  y1 += R * 1.2f;
  float h = std::max(style_.radius / 3.5f, 3.f / pxPerUnit);
  while ((x1 - x0) / h * (y1 - y0) / h > 250000) h *= 1.5f;
  const int nx = int(std::ceil((x1 - x0) / h)) + 1, ny = int(std::ceil((y1 - y0) / h)) + 1;
  const size_t n = size_t(nx) * size_t(ny);
  field_.assign(n, 0.f);
  for (const Member& m : members_) {
    int i0 = std::max(0, int(std::ceil((m.shown.x - R - x0) / h))), i1 = std::min(nx - 1, int((m.shown.x + R - x0) / h));
    int j0 = std::max(0, int(std::ceil((m.shown.y - R - y0) / h))), j1 = std::min(ny - 1, int((m.shown.y + R - y0) / h));
    for (int j = j0; j <= j1; ++j) {
      float dy = y0 + float(j) * h - m.shown.y;
      float* row = &field_[size_t(j) * size_t(nx)];
      for (int i = i0; i <= i1; ++i) {
        float dx = x0 + float(i) * h - m.shown.x;
        float q = 1 - (dx * dx + dy * dy) / R2;
        if (q > 0) row[i] += q * q;
      }
    }
  }
  auto F = [&](int i, int j) { return field_[size_t(j) * size_t(nx) + size_t(i)]; };

  // How far below the liquid's top each inside point lies, column by column.
  depth_.assign(n, 0.f);
  for (int i = 0; i < nx; ++i) {
    float surface = y1;
    bool inside = false;
    for (int j = ny - 1; j >= 0; --j) {
      float y = y0 + float(j) * h;
      bool in = F(i, j) >= kLevel;
      if (in && !inside) surface = y + h * 0.5f;
      inside = in;
      depth_[size_t(j) * size_t(nx) + size_t(i)] = in ? surface - y : 0.f;
    }
  }

  pts_.clear();
  worldPts_.clear();
  cols_.clear();
  tris_.clear();
  normals_.clear();
  crossing_.clear();
  edges_.clear();
  cornerIdx_.assign(n, -1);
  hIdx_.assign(n, -1);
  vIdx_.assign(n, -1);

  // Softened across a few columns, so the shading follows the surface's
  // shape rather than each column's own top.
  blur_.assign(n, 0.f);
  for (int j = 0; j < ny; ++j) {
    const float* row = &depth_[size_t(j) * size_t(nx)];
    const float* frow = &field_[size_t(j) * size_t(nx)];
    float* out = &blur_[size_t(j) * size_t(nx)];
    for (int i = 0; i < nx; ++i) {
      if (frow[i] < kLevel) continue;
      float sum = 0;
      int cnt = 0;
      for (int k = std::max(0, i - 3); k <= std::min(nx - 1, i + 3); ++k)
        if (frow[k] >= kLevel) {
          sum += row[k];
          ++cnt;
        }
      out[i] = sum / float(cnt);
    }
  }
  depth_.swap(blur_);

  auto bodyColour = [&](float f, float d) {
    Color body = lerp(style_.top, style_.deep, smooth(style_.depth > 0 ? d / style_.depth : 1.f));
    return lerp(style_.rim, body, smooth((f - kLevel) / (kLevel * 0.35f)));
  };
  auto gradient = [&](int i, int j) {
    int il = std::max(i - 1, 0), ir = std::min(i + 1, nx - 1), jd = std::max(j - 1, 0), ju = std::min(j + 1, ny - 1);
    return Vec2{(F(ir, j) - F(il, j)) / (float(ir - il) * h), (F(i, ju) - F(i, jd)) / (float(ju - jd) * h)};
  };
  auto corner = [&](int i, int j) {
    int& k = cornerIdx_[size_t(j) * size_t(nx) + size_t(i)];
    if (k < 0) {
      Vec2 w{x0 + float(i) * h, y0 + float(j) * h};
      k = int(pts_.size());
      worldPts_.push_back(w);
      pts_.push_back(toPx.apply(w));
      cols_.push_back(bodyColour(F(i, j), depth_[size_t(j) * size_t(nx) + size_t(i)]));
      normals_.push_back({0, 0});
    }
    return k;
  };
  // Where the surface crosses the grid edge from (i, j) to (i + di, j + dj).
  auto cross = [&](int i, int j, bool horizontal) {
    int& k = (horizontal ? hIdx_ : vIdx_)[size_t(j) * size_t(nx) + size_t(i)];
    if (k < 0) {
      int i2 = horizontal ? i + 1 : i, j2 = horizontal ? j : j + 1;
      float fa = F(i, j), fb = F(i2, j2);
      float s = std::clamp((kLevel - fa) / (fb - fa), 0.f, 1.f);
      Vec2 a{x0 + float(i) * h, y0 + float(j) * h}, b{x0 + float(i2) * h, y0 + float(j2) * h};
      Vec2 w = a + (b - a) * s;
      Vec2 ga = gradient(i, j), gb = gradient(i2, j2);
      Vec2 g = ga + (gb - ga) * s;
      k = int(pts_.size());
      worldPts_.push_back(w);
      pts_.push_back(toPx.apply(w));
      cols_.push_back(style_.rim);
      normals_.push_back(unit(g * -1));  // the field falls away outwards
      crossing_.push_back(k);
    }
    return k;
  };

  int poly[8];
  bool isCross[8];
  // Cells whose corners are past the rim's shading, at about the depth of
  // the run's first: one quad shades them as their own corners would.
  const float deepLevel = kLevel * 1.4f;
  auto D = [&](int i, int j) { return depth_[size_t(j) * size_t(nx) + size_t(i)]; };
  auto joins = [&](int i, int j, int first) {
    for (int di = 0; di < 2; ++di)
      for (int dj = 0; dj < 2; ++dj)
        if (F(i + di, j + dj) < deepLevel || std::abs(D(i + di, j + dj) - D(first, j + dj)) > style_.depth * 0.08f)
          return false;
    return true;
  };
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const float v[4] = {F(i, j), F(i + 1, j), F(i + 1, j + 1), F(i, j + 1)};
      const bool in[4] = {v[0] >= kLevel, v[1] >= kLevel, v[2] >= kLevel, v[3] >= kLevel};
      int count = in[0] + in[1] + in[2] + in[3];
      if (count == 0) continue;
      if (count == 4) {
        // A run of cells wholly inside is one quad: the shading changes
        // slowly along a row (it was softened across columns above), and the
        // rows above and below meet it along the same straight edges.
        int last = i;
        if (joins(i, j, i))
          while (last + 2 < nx && last - i < kRun - 1 && joins(last + 1, j, i)) ++last;
        int a = corner(i, j), b = corner(last + 1, j), c = corner(last + 1, j + 1), d = corner(i, j + 1);
        tris_.insert(tris_.end(), {a, b, c, a, c, d});
        i = last;
        continue;
      }
      auto cornerAt = [&](int k) {
        static const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
        return corner(i + di[k], j + dj[k]);
      };
      // Edge k runs from corner k to corner k + 1: bottom, right, top, left.
      auto edgeAt = [&](int k) {
        switch (k) {
          case 0: return cross(i, j, true);
          case 1: return cross(i + 1, j, false);
          case 2: return cross(i, j + 1, true);
          default: return cross(i, j, false);
        }
      };
      bool saddle = count == 2 && in[0] == in[2];
      if (saddle && (v[0] + v[1] + v[2] + v[3]) / 4 < kLevel) {
        // Two drops meeting corner to corner without touching: two bits.
        for (int k = 0; k < 4; ++k) {
          if (!in[k]) continue;
          int before = edgeAt((k + 3) % 4), c = cornerAt(k), after = edgeAt(k);
          tris_.insert(tris_.end(), {before, c, after});
          edges_.push_back({after, before});
        }
        continue;
      }
      int m = 0;
      for (int k = 0; k < 4; ++k) {
        if (in[k]) {
          poly[m] = cornerAt(k);
          isCross[m++] = false;
        }
        if (in[k] != in[(k + 1) % 4]) {
          poly[m] = edgeAt(k);
          isCross[m++] = true;
        }
      }
      for (int k = 1; k + 1 < m; ++k) tris_.insert(tris_.end(), {poly[0], poly[k], poly[k + 1]});
      for (int k = 0; k < m; ++k)
        if (isCross[k] && isCross[(k + 1) % m]) edges_.push_back({poly[k], poly[(k + 1) % m]});
    }
  if (tris_.empty()) return;

  // A soft pixel outside the edge, so the surface is not stair-stepped, and
  // the light along the tops.
  const size_t bodyPts = pts_.size();
  std::vector<int> outer(bodyPts, -1), shineA(bodyPts, -1), shineB(bodyPts, -1);
  const bool shiny = style_.shine.a > 0;
  // With an edge colour, a line of it just outside the surface; without,
  // the rim fades out.
  const bool lined = style_.edge.a > 0;
  const float edgeWidth = lined ? std::max(1.2f, style_.radius * 0.09f * pxPerUnit) : 0.f;
  std::vector<int> lineIn(lined ? bodyPts : 0, -1);
  for (int k : crossing_) {
    Vec2 nw = normals_[size_t(k)];
    Vec2 np = unit(toPx.applyDir(nw));
    Color fade = lined ? style_.edge : style_.rim;
    fade.a = 0;
    if (lined) {
      lineIn[size_t(k)] = int(pts_.size());
      pts_.push_back(pts_[size_t(k)]);
      cols_.push_back(style_.edge);
    }
    outer[size_t(k)] = int(pts_.size());
    pts_.push_back(pts_[size_t(k)] + np * (1.2f + edgeWidth));
    cols_.push_back(fade);
    if (shiny) {
      float up = smooth((nw.y - 0.35f) / 0.45f);
      Color c = style_.shine;
      c.a *= up;
      Color clear = c;
      clear.a = 0;
      // A bright band a little under the top, fading downwards.
      float width = std::max(1.5f, style_.radius * 0.12f * pxPerUnit);
      shineA[size_t(k)] = int(pts_.size());
      pts_.push_back(pts_[size_t(k)] - np * (width * 0.6f));
      cols_.push_back(c);
      shineB[size_t(k)] = int(pts_.size());
      pts_.push_back(pts_[size_t(k)] - np * (width * 2.2f));
      cols_.push_back(clear);
    }
  }
  for (auto [a, b] : edges_) {
    int oa = outer[size_t(a)], ob = outer[size_t(b)];
    int ia = lined ? lineIn[size_t(a)] : a, ib = lined ? lineIn[size_t(b)] : b;
    tris_.insert(tris_.end(), {ia, ib, ob, ia, ob, oa});
    if (shiny) {
      int sa = shineA[size_t(a)], sb = shineA[size_t(b)], ta = shineB[size_t(a)], tb = shineB[size_t(b)];
      tris_.insert(tris_.end(), {sa, sb, tb, sa, tb, ta});
    }
  }
  t.triangles(pts_, cols_, tris_);

  // Bubbles in water, glowing spots in lava, specks in stone: on a few drops,
  // the same ones every frame, only where the body is deep enough to hold them.
  if (style_.spots.a <= 0) return;
  const bool glow = style_.spotStyle == "glow", speck = style_.spotStyle == "speck";
  if (glow) t.setAdditive(true);
  std::vector<Vec2> ring;
  const double now = engine().time();
  for (size_t m = 0; m < members_.size(); ++m) {
    uint32_t hsh = members_[m].id;
    if (hsh % 5 != 0) continue;
    Vec2 p = members_[m].shown;
    int gi = std::clamp(int(std::lround((p.x - x0) / h)), 0, nx - 1), gj = std::clamp(int(std::lround((p.y - y0) / h)), 0, ny - 1);
    if (depth_[size_t(gj) * size_t(nx) + size_t(gi)] < style_.radius * 1.2f) continue;
    float phase = float(hsh % 1000) / 1000.f;
    float pulse = 0.6f + 0.4f * std::sin(float(now) * 3.1f + phase * 6.283f);
    float r = style_.radius * (glow ? 0.45f : speck ? 0.14f : 0.22f) * (1 + 0.6f * float((hsh >> 10) % 100) / 100.f) *
              pxPerUnit;
    Vec2 c = toPx.apply(p);
    ring.clear();
    int seg = std::clamp(int(r * 1.5f), 8, 20);
    for (int s = 0; s < seg; ++s) {
      float a = float(s) / float(seg) * 2 * kPi;
      ring.push_back(c + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    Color col = style_.spots;
    if (speck) {
      t.fill(ring, col);
    } else if (glow) {
      // Three soft layers, brightest at the heart.
      col.a *= pulse / 3;
      for (float k : {1.f, 0.62f, 0.3f}) {
        std::vector<Vec2> layer(ring.size());
        for (size_t q = 0; q < ring.size(); ++q) layer[q] = c + (ring[q] - c) * k;
        t.fill(layer, col);
      }
    } else {
      t.stroke(ring, col, true, std::max(0.6f, r * 0.18f));
    }
  }
  if (glow) t.setAdditive(false);
}

}  // namespace pf
