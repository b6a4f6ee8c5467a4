#pragma once
// Vector sprites in the world. A sprite resource is a list of shapes drawn in
// its own units, centred on its origin:
//
//   { "kind": "sprites", "sprites": { "PinBar": { "size": [300, 40], "shapes": [ <shape>, ... ] } } }
//
// A shape: { "type": "rect" | "roundrect" | "circle" | "ellipse" | "poly" | "line" | "ring",
//            "pos": [x, y], "size": [w, h], "radius": r, "points": [x0, y0, x1, y1, ...],
//            "rot": degrees, "color": "#rrggbb[aa]", "gradient": ["#top", "#bottom"],
//            "outline": "#rrggbb", "width": w }
// Rig slots use the same shapes in bone units (world units).
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class SpriteRenderer : public Component {
 public:
  SpriteName sprite;
  Color color;       // tint, multiplied with the sprite's colours
  Vec2 size{0, 0};   // world size; 0 means the sprite's own size / 100
  bool flipX = false;

  void setSprite(const std::string& name);
  static void describe(Describe<SpriteRenderer>& d);
};

}  // namespace pf
