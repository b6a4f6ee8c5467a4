#pragma once
// Level 25: a dog in its pen above the lamb's ditch of lava, the big sheep
// at the far end of the floor. A boulder can finish the dog; with the pen
// opened while it lives, it runs at the big sheep. Water through the opened
// pen turns the lava to stone; the lamb comes down last, and the big sheep
// walks back to it.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level25 : public SheepPairLevel {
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

  Role Dog{this, Character::Dog, "Dog"};
  ObjRef Target2;

  Level25() : SheepPairLevel(25) {}
  void BehaveDog(int AnimIndex, const std::string& ClipName) { behave(Dog, AnimIndex, ClipName); }
  void DogWalk();
  void DogIdeal() { BehaveDog(5, "ideal"); }

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level25>& d) {
    describePair(d);
    d.field("Target2", &Level25::Target2);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
