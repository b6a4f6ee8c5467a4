#pragma once
// Level 22: a lion shares the floor the lamb comes down to. A boulder can
// finish it; the lion's own gate opened before that sends it at the lamb.
// Water turns the lava to stone, then both sheep come down to their bases
// and the big sheep walks over to the lamb.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level22 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level22", "pin1"};
  static inline LevelStatic pin2{"Level22", "pin2"};
  static inline LevelStatic pin3{"Level22", "pin3"};
  static inline LevelStatic pin4{"Level22", "pin4"};
  static inline LevelStatic pin5{"Level22", "pin5"};
  // The big sheep landed in the lava.
  static inline LevelStatic isbigdie{"Level22", "isbigdie"};
  // The lion got the lamb outside its own strike (its collider says so).
  static inline LevelStatic issmalldie{"Level22", "issmalldie"};
  static inline LevelStatic Bigsheepbase{"Level22", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level22", "smallsheepbase"};
  static inline LevelStatic Isstone{"Level22", "Isstone"};
  // Where the boulder struck the lion.
  static inline Vec3 Exppos;

  Role Lion{this, Character::Lion, "Lion"};

  Level22() : SheepPairLevel(22) {}
  void BehavLion(int AnimIndex, const std::string& ClipName) { behave(Lion, AnimIndex, ClipName); }
  void LionAttackWait();

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level22>& d) {
    describePair(d);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
