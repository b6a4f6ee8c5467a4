#pragma once
// Level 19: the dog, the snake and the bomb. Pin 1 drops the snake onto the
// dog, which it kills, and it lands on the ground where the dog stood; pin
// 2 drops the bomb onto the snake; pin 3 opens the gate between them and
// the big sheep. With all three gone the lamb walks off its ledge, lands
// on the ground and turns back to walk to its mother.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level19 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level19", "pin1"};
  static inline LevelStatic pin2{"Level19", "pin2"};
  static inline LevelStatic pin3{"Level19", "pin3"};
  // The bomb has exploded on the snake.
  static inline LevelStatic isbomb{"Level19", "isbomb"};
  // The living snake has landed on the ground.
  static inline LevelStatic DodSnakeDie{"Level19", "DodSnakeDie"};
  // The snake has killed the dog.
  static inline LevelStatic Dogdie{"Level19", "Dogdie"};
  static inline LevelStatic smallheepbase{"Level19", "smallheepbase"};
  // Where the bomb exploded; never cleared.
  static inline Vec3 Exppos;

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Snake{this, Character::Snake, "Snake"};
  Role Dog{this, Character::Dog, "Dog"};
  ObjRef Target;
  ObjRef Target2;
  ObjRef Target3;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this};

  Level19() : SheepLevel(19) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehaveSnake(int AnimIndex, const std::string& ClipName) { behave(Snake, AnimIndex, ClipName); }
  void BehaveDog(int AnimIndex, const std::string& ClipName) { behave(Dog, AnimIndex, ClipName); }
  void DogIdeal() { BehaveDog(5, "ideal"); }
  void SnakeIdeal() { BehaveSnake(2, "idle"); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level19>& d);

 protected:
  void everyFrame() override;
};

}  // namespace pf
