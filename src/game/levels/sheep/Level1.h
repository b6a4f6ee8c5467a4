#pragma once
// Level 1, the tutorial: the sheep runs to its mark, a hand points at the
// one pin, and the pulled pin drops a block of grass onto the wall by the
// sheep, which jumps for joy. Nothing here can fail.
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level1 : public SheepLevel {
 public:
  // The player has pulled the pin: the help must not appear.
  static inline LevelStatic ishelp{"Level1", "ishelp"};

  Role sheep{this, Character::BigSheep, "sheep"};
  bool CanWalk = false;
  Vec3 targetpos{9.3f, -2.041f, 0};
  Once loopOnce{this};
  ObjRef cam;
  ObjRef GrassExplo;
  Once once{this};
  ObjRef Help;
  ObjRef Hand;

  Level1() : SheepLevel(1) {}

  void BehaveSheep(int AnimIndex, const std::string& ClipName) { behave(sheep, AnimIndex, ClipName); }
  void StartWalk();
  void helpOpne();
  void WaitClear();

  bool pinTapped(const std::string& pinName, Component& pin) override;
  void onStart() override;
  static void describe(Describe<Level1>& d);

 protected:
  void everyPhysicsStep() override;
  void everyFrame() override;
};

}  // namespace pf
