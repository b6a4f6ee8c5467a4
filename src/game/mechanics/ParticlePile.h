#pragma once
// A scene-editing aid for liquids: one entry in a scene file stands for a
// whole pile of lava or water. When the pile is created it lays out `count`
// copies of `prefab` inside a box of `size` centred on its own object,
// bottom row first, every other row shifted half a step the way a poured
// liquid settles, and puts them under the object named `parent` (its own
// object when empty). The particles take the pile object's z for their
// draw order. This happens at creation, before any start hook, so the
// level's start sees every particle.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class ParticlePile : public Component {
 public:
  PrefabName prefab;
  Vec2 size{1, 1};
  int count = 0;        // 0: fill the box at `spacing`
  float spacing = 0;    // 0: chosen so `count` particles fill the box
  std::string parent;   // "LavaParent", "WaterParent"; empty: this object

  // The particles' world positions, in the order they are created.
  std::vector<Vec2> layout() const;

  void onCreate() override;
  static void describe(Describe<ParticlePile>& d);
};

}  // namespace pf
