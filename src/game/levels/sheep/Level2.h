#pragma once
// Level 2: the thirsty sheep. The first pull starts a count of everything
// that pours into the trough (the level object's trigger area); 3 s later
// the count decides: 20 or more and the sheep drinks and jumps, fewer and
// it stamps in anger.
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level2 : public SheepLevel {
 public:
  static inline LevelStatic pinleft{"Level2", "pinleft"};
  static inline LevelStatic pinright{"Level2", "pinright"};

  // What has entered the trough since the level started.
  int i = 0;
  pf::Once Once{this};
  Role sheep{this, Character::BigSheep, "sheep"};

  Level2() : SheepLevel(2) {}
  void BehaveSheep(int AnimIndex, const std::string& ClipName) { behave(sheep, AnimIndex, ClipName); }
  void Level2ClearCheck();
  void WaitLevelClear();
  void WaitLevelFailedAnimDisable();

  void onStart() override;
  void onTriggerEnter(const Contact& c) override;
  void pinPulled(const std::string& pinName, Component& pin) override;
  static void describe(Describe<Level2>& d);

 protected:
  void everyFrame() override;
};

}  // namespace pf
