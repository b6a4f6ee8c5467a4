#pragma once
// Level 24: a scorpion sits on the floor between the two sheep's landings,
// under a boulder. The boulder must go first: a sheep let down by the living
// scorpion is stung. The level clears only with no scorpion and no stone
// left in it.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level24 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level24", "pin1"};
  static inline LevelStatic pin2{"Level24", "pin2"};
  static inline LevelStatic pin3{"Level24", "pin3"};
  static inline LevelStatic Bigsheepbase{"Level24", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level24", "smallsheepbase"};
  static inline LevelStatic isFox{"Level24", "isFox"};
  static inline LevelStatic Isstone{"Level24", "Isstone"};
  // Where the boulder struck the scorpion.
  static inline Vec3 Exppos;

  Role Scrop{this, Character::Scrop, "Scrop"};

  Level24() : SheepPairLevel(24) {}
  void BehaveScrop(int AnimIndex, const std::string& ClipName) { behave(Scrop, AnimIndex, ClipName); }
  void SmallSheepDethWait();
  void BigSheepDethWait();

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level24>& d) {
    describePair(d);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
