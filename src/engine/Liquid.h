#pragma once
// Liquids drawn as one body: every drop of a liquid adds to a smooth field
// (a metaball each), and the surface is where the field crosses a threshold,
// so touching drops merge into one pool, a pour into one stream, and a lone
// drop stays a round bead.
//
// A drop carries a `Liquid`; the first drop of each group to start makes the
// group's `LiquidSurface`, an object of its own ("Liquids/<group>Surface") at the
// drops' depth, which draws them all. Drawing never moves a drop: a drop at
// rest is drawn where it settled, and the few hundredths of a pixel a pile
// of balls trembles by under physics are held still.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Paint.h"
#include "engine/Registry.h"

namespace pf {

// How a liquid looks; every drop of a group carries the same.
struct LiquidStyle {
  float radius = 0.1f;               // how big a lone drop is drawn, in world units
  Color top{0.55f, 0.8f, 1, 1};      // just under the surface
  Color deep{0.1f, 0.4f, 0.85f, 1};  // deeper down
  Color rim{0.8f, 0.93f, 1, 1};      // the edge, where the liquid is thin
  Color edge{0, 0, 0, 0};            // a fine line around it, where it meets the scene
  float depth = 0.5f;                // world units below the surface where `deep` is reached
  Color shine{1, 1, 1, 0};           // a bright line along surfaces facing up
  Color spots{1, 1, 1, 0};           // spots inside the body, drawn as `spotStyle`:
  std::string spotStyle = "bubble";  // "bubble" (a ring), "glow" (a soft light) or "speck" (a dot)
  PrefabName splash;                 // a pooled burst where a falling drop lands
};

class Liquid : public Component, public LiquidStyle {
 public:
  std::string group;  // drops of one group merge; empty: the object's tag

  void onStart() override;
  static void describe(Describe<Liquid>& d);
};

class LiquidSurface : public Painter {
 public:
  // The surface of a group, made on first use.
  static LiquidSurface* of(const std::string& group, const LiquidStyle& style, float z);
  void add(Liquid* drop);
  size_t drops() const { return members_.size(); }

  void update() override;
  void paint(PaintTarget& target) override;

  // How far a drawn drop may lag its body before it follows: the trembling
  // of a pile at rest stays under it.
  static constexpr float kStill = 0.006f;

 private:
  struct Member {
    Ref<Liquid> drop;
    Vec2 shown, last, vel;
    float quiet = 0;    // seconds since this drop last splashed
    float falling = 0;  // seconds it has been falling
    uint32_t id = 0;  // picks the drops that carry a bubble, the same every frame
  };
  uint32_t nextId_ = 0;
  std::vector<Member> members_;
  LiquidStyle style_;
  float splashZ_ = 0;

  // Scratch of the last picture, kept to spare allocations.
  std::vector<float> field_, depth_, blur_;
  std::vector<int> cornerIdx_, hIdx_, vIdx_;
  std::vector<Vec2> pts_, worldPts_, normals_;
  std::vector<Color> cols_;
  std::vector<int> tris_, crossing_;
  std::vector<std::pair<int, int>> edges_;

  void prune();
  bool exposed(Vec2 p) const;
};

}  // namespace pf
