#pragma once
// The villain's striking zone: the slim hero walking into it is caught.
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

// Whom a level's zone catches, and what becomes of them.
struct Catch {
  static constexpr Reaction kind = Reaction::Zone;
  enum Then { PassesThrough, PinnedDown };
  const char* tag;
  LevelStatic* flag;
  Then then;
};

class VillanAttack : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<VillanAttack>& d) {}
};

}  // namespace pf
