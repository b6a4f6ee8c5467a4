#pragma once
// Level 3: a dog between the two sheep, fenced in on both sides, and a
// stone on a pin above it. The stone first: it kills the dog, and once the
// dog and both fences are gone the big sheep runs over to its lamb. A
// fence first lets the dog out at the sheep on that side (Dog_lv3).
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level3 : public SheepLevel {
 public:
  // pin2 and pin3: a fence came out before the stone, and the dog runs.
  static inline LevelStatic pin1{"Level3", "pin1"};
  static inline LevelStatic pin2{"Level3", "pin2"};
  static inline LevelStatic pin3{"Level3", "pin3"};
  static inline LevelStatic sheepWalk{"Level3", "sheepWalk"};

  ObjRef Target3;
  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role smallsheep{this, Character::SmallSheep, "smallsheep"};
  Once once{this}, onceRun{this};

  Level3() : SheepLevel(3) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(smallsheep, AnimIndex, ClipName); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  static void describe(Describe<Level3>& d);

 protected:
  void everyFrame() override;
};

}  // namespace pf
