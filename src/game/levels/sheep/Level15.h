#pragma once
// Level 15: lava over the lamb on pin 2, water over the lava on pin 1, and
// the big sheep on pin 3 over its base. With the three pins out and the big
// sheep down it walks over to the lamb, whatever is left of the lava.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level15 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level15", "pin1"};
  static inline LevelStatic pin2{"Level15", "pin2"};
  static inline LevelStatic pin3{"Level15", "pin3"};
  // The big sheep has landed on its base (and stays there, without its body).
  static inline LevelStatic Bigsheepcoll{"Level15", "Bigsheepcoll"};
  static inline LevelStatic bigsheepdie{"Level15", "bigsheepdie"};
  // Liquid lava reached the lamb.
  static inline LevelStatic smallsheepdie{"Level15", "smallsheepdie"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  ObjRef Target1;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this};

  Level15() : SheepLevel(15) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level15>& d);

 protected:
  void everyFrame() override;
};

class BaseLevel15 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel15>& d) {}
};

}  // namespace pf
