#pragma once
// Level 7: the sheep on a ledge, a knife standing in the pit beside it, a
// stone over the pit, the grass beyond it. With the fence (pin 2) and the
// grass (pin 3) out, the sheep runs for the grass 1.8 s later: into the pit
// and onto the knife, unless the stone (pin 1) has knocked into the knife
// first, in which case it leaps across to the grass (KnifeLevel7, BaseLevel7).
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level7 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level7", "pin1"};
  static inline LevelStatic pin2{"Level7", "pin2"};
  static inline LevelStatic pin3{"Level7", "pin3"};
  // A stone has struck the knife.
  static inline LevelStatic stonedone{"Level7", "stonedone"};
  // The sheep has reached the pit's edge (Target1) / the way across (Target2).
  static inline LevelStatic Bigsheep{"Level7", "Bigsheep"};
  static inline LevelStatic Bgsheep2{"Level7", "Bgsheep2"};

  ObjRef Target1;
  ObjRef Target2;
  Role Sheep{this, Character::BigSheep, "Sheep"};
  Once OnceLoop{this}, Onceloop2{this};
  // Set by the first run for the pit: the way across can no longer start.
  Once walkf{this};

  Level7() : SheepLevel(7) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void WalkNow();
  void WaitWalk();

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  static void describe(Describe<Level7>& d);

 protected:
  void everyFrame() override;
};

// The knife in the pit: it kills the sheep that falls on it, and rings with
// sparks under every stone that strikes it.
class KnifeLevel7 : public Component {
 public:
  ObjRef ColideParticals;
  bool isstone = false;

  // Shows the hit effect afresh at `where`.
  void sparkAt(Vec3 where);

  void onStart() override;
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<KnifeLevel7>& d);
};

// The meadow beyond the pit: the grass lands on it with a thud and a burst.
class BaseLevel7 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel7>& d) {}
};

}  // namespace pf
