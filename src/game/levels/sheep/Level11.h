#pragma once
// Level 11: the snow man. Pin 1 pours lava onto the snow man, which melts
// away; pin 2 drops it into the pit (and gives it its weight back); pin 3
// opens the way between it and the big sheep; pin 4 the way to the lamb.
// Once it and the lava are gone the big sheep walks left, drops onto its
// base in the pit and turns right to join the lamb.
#include "game/levels/sheep/Level11Colliders.h"

namespace pf {

class Level11 : public SnowManLevel {
 public:
  static inline LevelStatic pin1{"Level11", "pin1"};
  static inline LevelStatic pin2{"Level11", "pin2"};
  static inline LevelStatic pin3{"Level11", "pin3"};
  static inline LevelStatic pin4{"Level11", "pin4"};
  // Pin 3 with pins 1 and 2 in: the snow man runs at the big sheep.
  static inline LevelStatic isRunMan{"Level11", "isRunMan"};
  // Liquid lava reached a sheep.
  static inline LevelStatic isbigsheepdie{"Level11", "isbigsheepdie"};
  static inline LevelStatic issmallsheepdie{"Level11", "issmallsheepdie"};
  // The snow man has landed on its base in the pit.
  static inline LevelStatic isBaserun{"Level11", "isBaserun"};
  // Pin 3 with pin 1 in, pin 2 out and pin 4 in: the big sheep runs left.
  static inline LevelStatic BigsheepRunMan{"Level11", "BigsheepRunMan"};
  static inline LevelStatic SheepBase{"Level11", "SheepBase"};

  ObjRef Targetman;
  ObjRef Targetman2;
  ObjRef Targetman3;
  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role smallsheep{this, Character::SmallSheep, "smallsheep"};
  Once looponce{this}, looponce1{this}, looponce2{this}, looponce3{this}, looponce4{this}, loopOnce5{this},
      looponce6{this}, loopOnce7{this};

  Level11() : SnowManLevel(11, false) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(smallsheep, AnimIndex, ClipName); }
  void BigSheepDie() override;
  void SamllSheepDie();

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level11>& d);

 protected:
  void everyFrame() override;

 private:
  void snowManRuns(GameObject* to, void (Level11::*victimDies)(), Once& begun);
};

}  // namespace pf
