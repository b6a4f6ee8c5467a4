#pragma once
// Level 12: the snow man stands between the two sheep's bases. Pin 1 pours
// lava onto it and it melts; pin 3 drops the big sheep beside it; pins 2
// and 4 bring the lamb down, two floors, onto its base within its reach.
// With the snow man and the lava gone and both sheep down, the big sheep
// walks over to the lamb.
#include "game/levels/sheep/Level11Colliders.h"

namespace pf {

class Level12 : public SnowManLevel {
 public:
  static inline LevelStatic pin1{"Level12", "pin1"};
  static inline LevelStatic pin2{"Level12", "pin2"};
  static inline LevelStatic pin3{"Level12", "pin3"};
  static inline LevelStatic pin4{"Level12", "pin4"};
  // Liquid lava reached the big sheep, the lamb.
  static inline LevelStatic Bigsheep{"Level12", "Bigsheep"};
  static inline LevelStatic SmallSheepdie{"Level12", "SmallSheepdie"};
  // The lamb has landed on its base, within the snow man's reach.
  static inline LevelStatic ismanattechsmallsheep{"Level12", "ismanattechsmallsheep"};
  static inline LevelStatic Bigsheepbase{"Level12", "Bigsheepbase"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  ObjRef Targetsmallsheep;
  Once looponce1{this}, loopOnce2{this}, looponce3{this}, looponce4{this}, looponce5{this};

  Level12() : SnowManLevel(12, true) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BigSheepDie() override;
  void SamllSheepDie();

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level12>& d);

 protected:
  void everyFrame() override;

 private:
  void bigSheepBurnt();
};

// The two bases of level 12.
class BaseLevel12 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel12>& d) {}
};

}  // namespace pf
