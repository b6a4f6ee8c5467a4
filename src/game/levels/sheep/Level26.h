#pragma once
// Level 26: a knife hangs over the big sheep's corner. The boulder must come
// down first and take the blow; then the big sheep, on the boulder's side,
// walks away left.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level26 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level26", "pin1"};
  static inline LevelStatic pin2{"Level26", "pin2"};
  // The big sheep has touched the boulder.
  static inline LevelStatic Bigsheepbase{"Level26", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level26", "smallsheepbase"};
  static inline LevelStatic issmallDie{"Level26", "issmallDie"};
  // The knife struck the boulder.
  static inline LevelStatic Isstone{"Level26", "Isstone"};
  // The knife struck the big sheep.
  static inline LevelStatic isbigdie{"Level26", "isbigdie"};
  static inline Vec3 Exppos;


  Level26() : SheepPairLevel(26) {}

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level26>& d) {
    describePair(d);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
