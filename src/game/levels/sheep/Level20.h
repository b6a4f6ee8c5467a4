#pragma once
// Level 20: the lion and the bomb. Pin 3 opens the lion's gate and it
// walks right into the bomb, which blows it up; pin 2 drops the big sheep
// onto its base, where the bomb lies until the lion has taken it. Pin 1
// lets the water out of its trough.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level20 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level20", "pin1"};
  static inline LevelStatic pin2{"Level20", "pin2"};
  static inline LevelStatic pin3{"Level20", "pin3"};
  // The bomb has exploded, on the lion or on the big sheep.
  static inline LevelStatic isbomb{"Level20", "isbomb"};
  static inline LevelStatic Bigsheepbase{"Level20", "Bigsheepbase"};
  static inline LevelStatic smallheepbase{"Level20", "smallheepbase"};
  // Where the bomb exploded; never cleared.
  static inline Vec3 Exppos;

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Lion{this, Character::Lion, "Lion"};
  ObjRef Target;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this};

  Level20() : SheepLevel(20) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehavLion(int AnimIndex, const std::string& ClipName) { behave(Lion, AnimIndex, ClipName); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level20>& d);

 protected:
  void everyFrame() override;
};

class BaseLevel20 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel20>& d) {}
};

}  // namespace pf
