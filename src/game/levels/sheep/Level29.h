#pragma once
// Level 29: a tiger lies by the lamb's base. Once the big sheep is down on
// its base beside the tiger and the lava under it is stone, the lamb walks
// to its base unharmed; the lamb's gate opened first sends it to the tiger
// alone.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepPairLevel.h"

namespace pf {

class Level29 : public SheepPairLevel {
 public:
  static inline LevelStatic pin1{"Level29", "pin1"};
  static inline LevelStatic pin2{"Level29", "pin2"};
  static inline LevelStatic pin3{"Level29", "pin3"};
  static inline LevelStatic pin4{"Level29", "pin4"};
  static inline LevelStatic IsTigerDie{"Level29", "IsTigerDie"};
  static inline LevelStatic issmallDie{"Level29", "issmallDie"};
  static inline LevelStatic Bigsheepbase{"Level29", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level29", "smallsheepbase"};
  static inline LevelStatic isbigdie{"Level29", "isbigdie"};
  static inline Vec3 Exppos;

  Role Tiger{this, Character::Tiger, "Tiger"};

  Level29() : SheepPairLevel(29) {}
  void BehaveTiger(int AnimIndex, const std::string& ClipName) { behave(Tiger, AnimIndex, ClipName); }
  void SmallSheepDie();
  void TigerIdeal() { BehaveTiger(1, "Ideal"); }

  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level29>& d) {
    describePair(d);
  }

 protected:
  void everyFrame() override;
};

}  // namespace pf
