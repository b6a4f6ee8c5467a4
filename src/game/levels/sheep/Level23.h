#pragma once
// Level 23: a fox waits on the floor between the two sheep's landings, by a
// ditch of lava. Water turns the lava to stone and the bomb finishes the
// fox; only then may the sheep come down, and the big sheep walks over to
// the lamb. The lamb let down by the living fox is caught.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level23 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level23", "pin1"};
  static inline LevelStatic pin2{"Level23", "pin2"};
  static inline LevelStatic pin3{"Level23", "pin3"};
  static inline LevelStatic pin4{"Level23", "pin4"};
  static inline LevelStatic pin5{"Level23", "pin5"};
  // The bomb got the fox.
  static inline LevelStatic isFox{"Level23", "isFox"};
  // The big sheep was let down into the lava or by the living fox.
  static inline LevelStatic isbigdie{"Level23", "isbigdie"};
  static inline LevelStatic issmalldie{"Level23", "issmalldie"};
  static inline LevelStatic Bigsheepbase{"Level23", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level23", "smallsheepbase"};
  static inline Vec3 Exppos;

  Role Fox{this, Character::Fox, "Fox"};

  Level23() : SheepPairLevel(23) {}
  void BehaveFox(int AnimIndex, const std::string& ClipName) { behave(Fox, AnimIndex, ClipName); }

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level23>& d) {
    describePair(d);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
