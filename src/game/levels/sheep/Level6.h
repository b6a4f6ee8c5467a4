#pragma once
// Level 6: a pool of lava between the two sheep, each behind its own gate,
// and water above the pool. The water first turns the lava to stone; once
// all four pins are out and the lava is gone the big sheep walks over to its
// lamb. A gate opened on live lava lets it reach the sheep behind it.
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level6 : public SheepLevel {
 public:
  // The lava has reached the big sheep / the lamb (LavaLevel5 tells).
  static inline LevelStatic Bigsheep{"Level6", "Bigsheep"};
  static inline LevelStatic SmallSheep{"Level6", "SmallSheep"};
  static inline LevelStatic pin1{"Level6", "pin1"};
  static inline LevelStatic pin2{"Level6", "pin2"};
  static inline LevelStatic pin3{"Level6", "pin3"};
  static inline LevelStatic pin4{"Level6", "pin4"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Once loop1{this}, loop2{this}, loop3{this}, looponce4{this}, ClearOnce{this};

  Level6() : SheepLevel(6) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void LevelClearFinal();

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level6>& d) { describeCommon(d); }

 protected:
  void everyPhysicsStep() override;

 private:
  // The lava has burnt one sheep behind its opened gate.
  void burnt(Role& victim);
};

// The ground the lamb stands on: it stays put there.
class LevelBase6 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<LevelBase6>& d) {}
};

}  // namespace pf
