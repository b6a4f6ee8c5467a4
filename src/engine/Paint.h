#pragma once
// Components that draw themselves with the renderer's primitives rather than
// through sprites: a liquid's merged surface, an effect with shapes of its
// own. The renderer calls paint() where the object falls in the drawing
// order (world z, or its canvas's order), every frame it draws.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace pf {

// What a painter draws with. Points are pixels of the picture being drawn.
class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // From the painter's space (world units, or canvas units on a canvas) to pixels.
  virtual const Affine& toPixel() const = 0;
  // Triangles with a colour per point, hard-edged: `idx` holds three indices
  // into `pts` and `cols` per triangle.
  virtual void triangles(const std::vector<Vec2>& pts, const std::vector<Color>& cols, const std::vector<int>& idx) = 0;
  // A closed outline filled in one colour with a soft edge, fanned from its
  // centre (convex and star shapes).
  virtual void fill(const std::vector<Vec2>& outline, Color c) = 0;
  // A soft-edged line along `pts`, `halfWidth` pixels either side.
  virtual void stroke(const std::vector<Vec2>& pts, Color c, bool closed, float halfWidth) = 0;
  // Colours add up where they overlap (glows) until switched back.
  virtual void setAdditive(bool on) = 0;
};

class Painter : public Component {
 public:
  virtual void paint(PaintTarget& target) = 0;
};

}  // namespace pf
