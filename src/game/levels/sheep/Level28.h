#pragma once
// Level 28: the lamb hangs over a pit of lava under two shutters of water.
// Both shutters must open before the lamb comes down; once it has landed the
// big sheep walks off its ledge to join it.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

// What BaseLevel28 does in levels 28 and 29: whichever sheep lands notes
// its landing in the level's own static and stays where it landed.
void landOnBaseLevel28(const Contact& c, LevelStatic& Bigsheepbase, LevelStatic& smallsheepbase);

class Level28 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level28", "pin1"};
  static inline LevelStatic pin2{"Level28", "pin2"};
  static inline LevelStatic pin3{"Level28", "pin3"};
  static inline LevelStatic pin4{"Level28", "pin4"};
  static inline LevelStatic Isstone{"Level28", "Isstone"};
  static inline LevelStatic isbigdie{"Level28", "isbigdie"};
  static inline LevelStatic Bigsheepbase{"Level28", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level28", "smallsheepbase"};
  // The lamb was let down into the lava.
  static inline LevelStatic issmallDie{"Level28", "issmallDie"};
  static inline Vec3 Exppos;


  Level28() : SheepPairLevel(28) {}

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level28>& d) {
    describePair(d);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
