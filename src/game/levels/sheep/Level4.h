#pragma once
// Level 4: the big sheep is locked in a jail high up, the fox waits on a pin
// outside its door, a knife stands below the fox, and the lamb waits down
// in the meadow. Pin 1 drops the fox onto the knife; pin 2 then opens the
// door and the sheep leaps out and down, far off into the meadow by its
// lamb. Pin 2 first lets the fox in at the sheep.
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level4 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level4", "pin1"};
  static inline LevelStatic pin2{"Level4", "pin2"};
  static inline LevelStatic sheepwalk{"Level4", "sheepwalk"};
  static inline LevelStatic foxattech{"Level4", "foxattech"};

  Once foxOnce{this}, foxOnce2{this}, sheepjump{this};
  ObjRef FoxTarget;
  ObjRef Fogpartical;
  ObjRef SheepTarget1;  // the scene has it; no rule reads it
  ObjRef SheepTarget2;
  ObjRef SheepTarget3;
  Role sheep{this, Character::BigSheep, "sheep"};
  Role Fox{this, Character::Fox, "Fox"};
  Role sheepsmall{this, Character::SmallSheep, "sheepsmall"};
  ObjRef jail;
  Once isSheepRun{this};

  Level4() : SheepLevel(4) {}
  void BehaveSheep(int AnimIndex, const std::string& ClipName) { behave(sheep, AnimIndex, ClipName); }
  void BehaveFox(int AnimIndex, const std::string& ClipName) { behave(Fox, AnimIndex, ClipName); }
  void BehaveSheepsmall(int AnimIndex, const std::string& ClipName) { behave(sheepsmall, AnimIndex, ClipName); }
  void atteckwait();
  // The knife has struck the fox.
  void Foxdie();

  void onStart() override;
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level4>& d);

 protected:
  void everyPhysicsStep() override;
  void everyFrame() override;
};

// On the fox: it runs through the big sheep to strike, not into it.
class FoxLevel4 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<FoxLevel4>& d) {}
};

}  // namespace pf
