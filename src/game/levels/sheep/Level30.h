#pragma once
// Level 30, the last of the flock: a knife on a chute over the lamb's ledge,
// a boulder at the chute's end over the pond. The lamb must drop away
// first; the knife then slides into the boulder, and the lamb walks to the
// big sheep. The knife let go with the lamb still up there cuts it; the
// boulder dropped into the pond leaves nothing to stop the knife.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level30 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level30", "pin1"};
  static inline LevelStatic pin2{"Level30", "pin2"};
  static inline LevelStatic pin3{"Level30", "pin3"};
  static inline LevelStatic pin4{"Level30", "pin4"};
  static inline LevelStatic Bigsheepbase{"Level30", "Bigsheepbase"};
  static inline LevelStatic isbigdie{"Level30", "isbigdie"};
  static inline LevelStatic smallsheepbase{"Level30", "smallsheepbase"};
  // The knife struck the boulder.
  static inline LevelStatic Isstone{"Level30", "Isstone"};
  // The boulder went into the pond before the knife came down.
  static inline LevelStatic issmallDie{"Level30", "issmallDie"};
  // The knife struck the lamb.
  static inline LevelStatic ismallDieKnife{"Level30", "ismallDieKnife"};
  static inline Vec3 Exppos;


  Level30() : SheepPairLevel(30) {}

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level30>& d) {
    describePair(d);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
