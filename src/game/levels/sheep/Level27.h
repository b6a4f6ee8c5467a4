#pragma once
// Level 27: lava fills the ditch between the sheep and their bases. The
// water must get past both shutters to reach it (shut, they run it off into
// the gutter); the big sheep comes down only once the water is on its way.
// Then the lamb and the big sheep cross the stone to their bases.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level27 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level27", "pin1"};
  static inline LevelStatic pin2{"Level27", "pin2"};
  static inline LevelStatic pin3{"Level27", "pin3"};
  static inline LevelStatic pin4{"Level27", "pin4"};
  static inline LevelStatic Bigsheepbase{"Level27", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level27", "smallsheepbase"};
  static inline LevelStatic Isstone{"Level27", "Isstone"};
  static inline LevelStatic issmallDie{"Level27", "issmallDie"};
  // The big sheep was let down into the lava.
  static inline LevelStatic isbigdie{"Level27", "isbigdie"};
  static inline Vec3 Exppos;

  ObjRef Target2;

  Level27() : SheepPairLevel(27) {}

  void pinPulled(const std::string& pinName, Component& pin) override;
  static void describe(Describe<Level27>& d) {
    describePair(d);
    d.field("Target2", &Level27::Target2);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
