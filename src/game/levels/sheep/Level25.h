#pragma once
// Level 25: a dog in its pen above the lamb's ditch of lava, the big sheep
// at the far end of the floor. A boulder can finish the dog; with the pen
// opened while it lives, it runs at the big sheep. Water through the opened
// pen turns the lava to stone; the lamb comes down last, and the big sheep
// walks back to it.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level25 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level25", "pin1"};
  static inline LevelStatic pin2{"Level25", "pin2"};
  static inline LevelStatic pin3{"Level25", "pin3"};
  static inline LevelStatic pin4{"Level25", "pin4"};
  static inline LevelStatic Bigsheepbase{"Level25", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level25", "smallsheepbase"};
  static inline LevelStatic isDog{"Level25", "isDog"};
  // The boulder struck the dog.
  static inline LevelStatic Isstone{"Level25", "Isstone"};
  static inline LevelStatic isbigdie{"Level25", "isbigdie"};
  static inline LevelStatic issmallDie{"Level25", "issmallDie"};
  // Where the boulder struck the dog.
  static inline Vec3 Exppos;

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Dog{this, Character::Dog, "Dog"};
  ObjRef Target;
  ObjRef Target2;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this};

  Level25() : SheepLevel(25) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehaveDog(int AnimIndex, const std::string& ClipName) { behave(Dog, AnimIndex, ClipName); }
  void DogWalk();
  void DogIdeal() { BehaveDog(5, "ideal"); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level25>& d) {
    describeCommon(d);
    d.field("Target", &Level25::Target).field("Target2", &Level25::Target2);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
