#pragma once
// A falling weight. It crushes the character its level names, or frees one
// to walk.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

// One character a level's weight may strike.
struct Crush {
  static constexpr Reaction kind = Reaction::Weight;
  const char* tag;
  LevelStatic* flag;
  Vec3* spot = nullptr;  // the level's pos, where it has one to mark
  bool victimLosesCollider = false;
  bool weightStays = false;  // it only nudges, it does not crush
};

class Kg : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<Kg>& d) {}
};

}  // namespace pf
