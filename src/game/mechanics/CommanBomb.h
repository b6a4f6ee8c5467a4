#pragma once
// A falling bomb. It goes off on the first character its level lets it
// kill; the level script shows and sounds the blast where it struck.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

// One victim a level's bombs may kill.
struct Blast {
  static constexpr Reaction kind = Reaction::Bomb;
  // What the blast leaves of the victim's physics.
  enum Victim { Untouched, LosesCollider, LosesColliderThenBody, PinnedDown };
  const char* tag;
  LevelStatic* dies;
  Vec3* spot;  // the level's pos: where the level script shows the blast
  Victim victim = Untouched;
  double after = 0;  // PinnedDown: this much later
};

class CommanBomb : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<CommanBomb>& d) {}
};

}  // namespace pf
