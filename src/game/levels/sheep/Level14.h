#pragma once
// Level 14: a basin of lava on two floor pins (3 and 4) between the big
// sheep, on pin 1 above it, and its base below; pin 2 holds the water that
// cools the lava. Once the big sheep is on its base and no lava is left it
// walks over to the lamb.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level14 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level14", "pin1"};
  static inline LevelStatic pin2{"Level14", "pin2"};
  static inline LevelStatic pin3{"Level14", "pin3"};
  static inline LevelStatic pin4{"Level14", "pin4"};
  // Liquid lava reached the big sheep, the lamb.
  static inline LevelStatic bisheepdie{"Level14", "bisheepdie"};
  static inline LevelStatic smallsheepdie{"Level14", "smallsheepdie"};
  static inline LevelStatic Bigsheepbase{"Level14", "Bigsheepbase"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  ObjRef Target1;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this};

  Level14() : SheepLevel(14) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level14>& d);

 protected:
  void everyFrame() override;
};

class BaseLevel14 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel14>& d) {}
};

}  // namespace pf
