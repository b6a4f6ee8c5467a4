#pragma once
// The ground or platform a character comes to rest on. What a landing means
// depends on the level and on who landed: the level declares its landings.
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

// One landing of a level.
struct Landing {
  static constexpr Reaction kind = Reaction::Landing;
  const char* tag;          // who lands
  LevelStatic* base;        // set when it touches the base
  double pinDownAfter = 0;  // it stays where it landed this much later (kNever: it keeps its physics)
  bool tellsLevel = false;  // the level's react() adds its own part
};

class Lv1Base : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<Lv1Base>& d) {}
};

}  // namespace pf
