/*
 * Does the arithmetic for placing things in 2D, on plain values. Affine takes and returns degrees
 * but works in radians inside. Products of Affines apply the right-hand one to a point first, so
 * parent * child carries a child's coordinates into the parent's frame, and inverse() leads back.
 */
#pragma once
// Small value types shared by every engine module.
#include <cmath>

namespace pf {

struct Vec2 {
  float x = 0, y = 0;
  Vec2() = default;
  Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  bool operator==(const Vec3&) const = default;
  Vec2 xy() const { return {x, y}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  // Alpha is kept, and nothing is clamped: k above 1 can push a channel past 1.
  Color scaled(float k) const { return {r * k, g * k, b * k, a}; }
};

constexpr float kPi = 3.14159265358979f;
inline float degToRad(float d) { return d * kPi / 180.f; }
inline float radToDeg(float r) { return r * 180.f / kPi; }

// A 2D affine transform: rotation+scale in a, b, c, d and translation in tx, ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then turns, then moves: with s (2, 1), 90 degrees and t (5, 0), the point (1, 0)
  // lands on (5, 2).
  static Affine trs(Vec2 t, float rotDeg, Vec2 s) {
    float r = degToRad(rotDeg), cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyDir(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  Affine inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis cannot be undone; the identity comes back instead of a division
    // by zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  float rotationDeg() const { return radToDeg(std::atan2(b, a)); }
  // Column lengths lose the sign: a scale of (-1, 1) without a turn reads back as (1, 1), and
  // rotationDeg() reports half a turn.
  Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace pf
