#pragma once
// Level 24: a scorpion sits on the floor between the two sheep's landings,
// under a boulder. The boulder must go first: a sheep let down by the living
// scorpion is stung. The level clears only with no scorpion and no stone
// left in it.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level24 : public SheepLevel {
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

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Scrop{this, Character::Scrop, "Scrop"};
  ObjRef Target;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this};

  Level24() : SheepLevel(24) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehaveScrop(int AnimIndex, const std::string& ClipName) { behave(Scrop, AnimIndex, ClipName); }
  void SmallSheepDethWait();
  void BigSheepDethWait();

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level24>& d) {
    describeCommon(d);
    d.field("Target", &Level24::Target);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
