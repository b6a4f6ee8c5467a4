#pragma once
// Level 17: five pins. Pins 1 to 4 bring the big sheep down to its base and
// the level is won at once; pin 5 holds the gate of the snake, which goes
// for the lamb.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level17 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level17", "pin1"};
  static inline LevelStatic pin2{"Level17", "pin2"};
  static inline LevelStatic pin3{"Level17", "pin3"};
  static inline LevelStatic pin4{"Level17", "pin4"};
  static inline LevelStatic pin5{"Level17", "pin5"};
  // Liquid lava reached the big sheep, the lamb.
  static inline LevelStatic isbigdie{"Level17", "isbigdie"};
  static inline LevelStatic issmalldie{"Level17", "issmalldie"};
  static inline LevelStatic Bigsheepbase{"Level17", "Bigsheepbase"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Snake{this, Character::Snake, "Snake"};
  ObjRef Target;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this};

  Level17() : SheepLevel(17) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehaveSnake(int AnimIndex, const std::string& ClipName) { behave(Snake, AnimIndex, ClipName); }
  void SnakeIdeal() { BehaveSnake(2, "idle"); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level17>& d);

 protected:
  void everyFrame() override;

 private:
  // Which pins are out, pin n in bit n - 1.
  unsigned pinsOut() const;
  // Whether a burn of that sheep with the pins as they are fails the level.
  bool burnAnswered(bool big) const;
};

class BaseLevel17 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel17>& d) {}
};

// The lamb lets the big sheep through.
class SamllSheepLevel17 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  static void describe(Describe<SamllSheepLevel17>& d) {}
};

}  // namespace pf
