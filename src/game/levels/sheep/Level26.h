#pragma once
// Level 26: a knife hangs over the big sheep's corner. The boulder must come
// down first and take the blow; then the big sheep, on the boulder's side,
// walks away left.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level26 : public SheepLevel {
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

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  ObjRef Target;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this};

  Level26() : SheepLevel(26) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level26>& d) {
    describeCommon(d);
    d.field("Target", &Level26::Target);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
