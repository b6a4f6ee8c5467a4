#pragma once
// The wall the grass is pushed against in the sheep levels: grass reaching it
// clears the level; stones that reach it crumble.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class BaseWall : public Component {
 public:
  // Where the grass met the wall (read by the first sheep level).
  static inline Vec3 Collobj;

  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseWall>& d) {}
};

}  // namespace pf
