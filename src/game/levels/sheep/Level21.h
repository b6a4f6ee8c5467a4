#pragma once
// Level 21: a snow man and a snake stand between the big sheep and its
// lamb. A boulder must fall on the snow man and the bomb on the snake; the
// big sheep then drops to its base and comes back left to the lamb. A bomb
// sent the wrong way blows up the lamb; the big sheep let down with the
// snake alive is bitten when it arrives.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

// What the boulder (StoneLevel21) does to the animal it strikes in levels 22,
// 24 and 25: the level notes the strike and its place, the animal is pinned
// where it stood, and the boulder breaks.
void boulderPinsDown(const Contact& c, Component& boulder, LevelStatic& Isstone, Vec3& Exppos);

class Level21 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level21", "pin1"};
  static inline LevelStatic pin2{"Level21", "pin2"};
  static inline LevelStatic pin3{"Level21", "pin3"};
  static inline LevelStatic pin4{"Level21", "pin4"};
  static inline LevelStatic isbombSmallsheep{"Level21", "isbombSmallsheep"};
  static inline LevelStatic Bigsheepbase{"Level21", "Bigsheepbase"};
  static inline LevelStatic isbombSnake{"Level21", "isbombSnake"};
  static inline LevelStatic smallheepbase{"Level21", "smallheepbase"};
  static inline LevelStatic Isstone{"Level21", "Isstone"};
  static inline LevelStatic Isstone2{"Level21", "Isstone2"};
  // Where the bomb got the snake, or the boulder the snow man.
  static inline Vec3 Exppos;

  Role Snake{this, Character::Snake, "Snake"};
  Role SnowMan{this, Character::SnowMan, "SnowMan"};
  ObjRef StoneExp;
  ObjRef Target2;
  bool istarget = false;

  Level21() : SheepPairLevel(21) {}
  void BehaveSnake(int AnimIndex, const std::string& ClipName) { behave(Snake, AnimIndex, ClipName); }
  void Behaveman(int AnimIndex, const std::string& ClipName) { behave(SnowMan, AnimIndex, ClipName); }
  void Expwait();
  void isidelasnake() { BehaveSnake(2, "idle"); }

  void onStart() override;
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level21>& d);

 protected:
  void everyFrame() override;
};

}  // namespace pf
