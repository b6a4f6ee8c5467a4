#pragma once
// Level 10: a tower of pins. The lamb on pin 1 sits over the bomb on pin 2,
// the bomb over the fox on pin 3, the fox over the lion on pin 4, and the
// lion over the big sheep. The fox must go first (it drops into the lion's
// jaws), then the bomb onto the lion; only then may the lamb come down and
// the lion's floor go. The bomb on the lamb, on the fox, or a lion let down
// alive ends the level (BombLevel8, FoxLevel10, LionLevel10).
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level10 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level10", "pin1"};
  static inline LevelStatic pin2{"Level10", "pin2"};
  static inline LevelStatic pin3{"Level10", "pin3"};
  static inline LevelStatic pin4{"Level10", "pin4"};
  // The bomb has gone off under the lamb; BombColl is what it struck.
  static inline LevelStatic issmallsheepdeth{"Level10", "issmallsheepdeth"};
  static inline ObjRef BombColl;

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Fox{this, Character::Fox, "Fox"};
  Role Lion{this, Character::Lion, "Lion"};
  Once once1{this}, once2{this}, once3{this}, once4{this}, once5{this}, once6{this};

  Level10() : SheepLevel(10) {}
  void BehaveSheep(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSmall(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehaveFox(int AnimIndex, const std::string& ClipName) { behave(Fox, AnimIndex, ClipName); }
  void BehavLion(int AnimIndex, const std::string& ClipName) { behave(Lion, AnimIndex, ClipName); }
  void LionIdela() { BehavLion(5, "ideal"); }
  void waitExpSmallSheep();

  void onStart() override;
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level10>& d) { describeCommon(d); }

 protected:
  void everyFrame() override;

 private:
  // The explosion effect at `where`, as the blasts of this level place it.
  void blastAt(Vec3 where, float below);
  // The one look at the lamb 0.5 s after its pin has not come.
  bool expLookPending_ = false;
};

// On the lion: whatever it lands on, it strikes, and a bomb kills it.
class LionLevel10 : public Component {
 public:
  void LionIdealWait();
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<LionLevel10>& d) {}
};

}  // namespace pf
