// Load-time checks of the engine's components. The physics bridge hands
// collider shapes to Box2D as they are, and Box2D stops the whole game on an
// assertion for a shape it cannot take (a box of no width, a polygon of
// points in a line, an edge of no length); emitters and texts allocate by
// their counts and sizes. So the loader refuses such content with a line
// naming file, object and field, and a frame never meets it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/ContentLimits.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/UI.h"

namespace pf {

namespace {

using limits::kShapeMax;
using limits::kShapeMin;

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

void atLeastZero(float v, const char* field, const std::string& type, const LoadContext& where) {
  if (!(v >= 0)) where.fail(type + "." + field, "must be 0 or more, not " + num(v));
}

void colliderCommon(const Collider2D& c, const std::string& type, const LoadContext& where) {
  atLeastZero(c.density, "density", type, where);
  atLeastZero(c.friction, "friction", type, where);
  atLeastZero(c.restitution, "restitution", type, where);
}

// The collider's points as Box2D will get them: in world units, through the
// object's place, rotation and scale (and so its parents').
std::vector<Vec2> worldPoints(const Collider2D& c, const std::vector<Vec2>& local) {
  Affine m = c.gameObject()->worldMatrix();
  std::vector<Vec2> out;
  out.reserve(local.size());
  for (Vec2 p : local) out.push_back(m.apply(p + c.offset));
  return out;
}

bool farOut(const std::vector<Vec2>& pts) {
  for (Vec2 p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > limits::kNumber ||
        std::fabs(p.y) > limits::kNumber)
      return true;
  return false;
}

float dist(Vec2 a, Vec2 b) { return (a - b).length(); }

// Twice the area of the convex hull of the points (monotone chain).
float hullArea2(std::vector<Vec2> p) {
  if (p.size() < 3) return 0;
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k > 0 ? k - 1 : 0);
  float a = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    Vec2 u = h[i], v = h[(i + 1) % h.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a);
}

void checkBox(const BoxCollider2D& b, const LoadContext& where) {
  const std::string t = "BoxCollider2D";
  colliderCommon(b, t, where);
  if (!(b.size.x > 0) || !(b.size.y > 0))
    where.fail(t + ".size", "a box needs a width and a height above 0, not [" + num(b.size.x) + ", " + num(b.size.y) + "]");
  if (!(b.edgeRadius >= 0) || b.edgeRadius > kShapeMax) where.fail(t + ".edgeRadius", "must be from 0 to 1000");
  float hx = b.size.x / 2, hy = b.size.y / 2;
  auto w = worldPoints(b, {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
  if (farOut(w)) where.fail(t + ".size", "the box lies farther out than a million units");
  float sx = dist(w[0], w[1]), sy = dist(w[0], w[3]);
  if (!(sx >= kShapeMin && sy >= kShapeMin && sx <= kShapeMax && sy <= kShapeMax))
    where.fail(t + ".size", "with its object's scale the box is " + num(sx) + " by " + num(sy) +
                                " units; each side must be from 0.005 to 1000");
}

void checkCircle(const CircleCollider2D& c, const LoadContext& where) {
  const std::string t = "CircleCollider2D";
  colliderCommon(c, t, where);
  if (!(c.radius > 0)) where.fail(t + ".radius", "a circle needs a radius above 0, not " + num(c.radius));
  Vec2 sc = c.gameObject()->worldMatrix().scale();
  float r = c.radius * std::max(sc.x, sc.y);
  if (farOut(worldPoints(c, {{0, 0}}))) where.fail(t + ".radius", "the circle lies farther out than a million units");
  if (!(r >= kShapeMin && r <= kShapeMax))
    where.fail(t + ".radius", "with its object's scale the radius is " + num(r) + " units; it must be from 0.005 to 1000");
}

void checkPolygon(const PolygonCollider2D& p, const LoadContext& where) {
  const std::string t = "PolygonCollider2D";
  colliderCommon(p, t, where);
  if (p.points.size() % 2 != 0) where.fail(t + ".points", "expected x, y pairs");
  size_t n = p.points.size() / 2;
  if (n < 3 || n > size_t(b2_maxPolygonVertices))
    where.fail(t + ".points", "a polygon has 3 to " + std::to_string(b2_maxPolygonVertices) + " points, not " + std::to_string(n));
  std::vector<Vec2> local;
  for (size_t i = 0; i < n; ++i) local.push_back({p.points[2 * i], p.points[2 * i + 1]});
  auto w = worldPoints(p, local);
  if (farOut(w)) where.fail(t + ".points", "the polygon lies farther out than a million units");
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      float d = dist(w[i], w[j]);
      if (d < kShapeMin) where.fail(t + ".points", "points " + std::to_string(i) + " and " + std::to_string(j) + " lie on each other");
      if (d > kShapeMax) where.fail(t + ".points", "the polygon is wider than 1000 units");
    }
  if (hullArea2(w) < 2 * kShapeMin * kShapeMin) where.fail(t + ".points", "the points lie on one line");
}

void checkEdge(const EdgeCollider2D& e, const LoadContext& where) {
  const std::string t = "EdgeCollider2D";
  colliderCommon(e, t, where);
  if (e.points.size() % 2 != 0) where.fail(t + ".points", "expected x, y pairs");
  size_t n = e.points.size() / 2;
  if (n < 2 || n > limits::kEdgePoints)
    where.fail(t + ".points", "an edge chain has 2 to " + std::to_string(limits::kEdgePoints) + " points, not " + std::to_string(n));
  std::vector<Vec2> local;
  for (size_t i = 0; i < n; ++i) local.push_back({e.points[2 * i], e.points[2 * i + 1]});
  auto w = worldPoints(e, local);
  if (farOut(w)) where.fail(t + ".points", "the edge lies farther out than a million units");
  for (size_t i = 0; i + 1 < n; ++i) {
    float d = dist(w[i], w[i + 1]);
    if (d < kShapeMin || d > kShapeMax)
      where.fail(t + ".points", "segment " + std::to_string(i) + " is " + num(d) + " units long; it must be from 0.005 to 1000");
  }
}

void checkBody(const RigidBody2D& b, const LoadContext& where) {
  if (b.type != "dynamic" && b.type != "kinematic" && b.type != "static")
    where.fail("RigidBody2D.bodyType", "expected \"dynamic\", \"kinematic\" or \"static\"");
  atLeastZero(b.linearDamping, "linearDamping", "RigidBody2D", where);
  atLeastZero(b.angularDamping, "angularDamping", "RigidBody2D", where);
}

// Particles an emitter holds at once; the effects use at most a few hundred.
constexpr int kEmitterParticles = 10000;

void checkEmitter(const ParticleEmitter& e, const LoadContext& where) {
  const std::string t = "ParticleEmitter";
  if (e.maxParticles < 0 || e.maxParticles > kEmitterParticles)
    where.fail(t + ".maxParticles", "must be from 0 to " + std::to_string(kEmitterParticles));
  if (e.burst < 0 || e.burst > kEmitterParticles) where.fail(t + ".burst", "must be from 0 to " + std::to_string(kEmitterParticles));
  atLeastZero(e.rate, "rate", t, where);
  atLeastZero(e.lifetime, "lifetime", t, where);
}

void checkText(const Text& x, const LoadContext& where) {
  // Glyphs are rendered at this size: a font of a million points would ask
  // for a texture larger than any screen.
  if (!(x.fontSize > 0) || x.fontSize > 1000) where.fail("Text.fontSize", "must be above 0 and at most 1000");
}

[[maybe_unused]] const bool registered = Registry::addLimit<BoxCollider2D>("BoxCollider2D", checkBox) &&
                        Registry::addLimit<CircleCollider2D>("CircleCollider2D", checkCircle) &&
                        Registry::addLimit<PolygonCollider2D>("PolygonCollider2D", checkPolygon) &&
                        Registry::addLimit<EdgeCollider2D>("EdgeCollider2D", checkEdge) &&
                        Registry::addLimit<RigidBody2D>("RigidBody2D", checkBody) &&
                        Registry::addLimit<ParticleEmitter>("ParticleEmitter", checkEmitter) &&
                        Registry::addLimit<Text>("Text", checkText);

}  // namespace

}  // namespace pf
