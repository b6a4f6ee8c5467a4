#pragma once
// Level 28: the lamb hangs over a pit of lava under two shutters of water.
// Both shutters must open before the lamb comes down; once it has landed the
// big sheep walks off its ledge to join it.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

// What BaseLevel28 does in levels 28 and 29: whichever sheep lands notes
// its landing in the level's own static and stays where it landed.
void landOnBaseLevel28(const Contact& c, LevelStatic& Bigsheepbase, LevelStatic& smallsheepbase);

class Level28 : public SheepLevel {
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

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  ObjRef Target;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this};

  Level28() : SheepLevel(28) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level28>& d) {
    describeCommon(d);
    d.field("Target", &Level28::Target);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
