#pragma once
// Level 13: pin 1 lets the big sheep down onto its base, and the level is
// won the moment it goes first; pin 2 holds lava over the lamb and pin 3 a
// rock over the big sheep's head.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level13 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level13", "pin1"};
  static inline LevelStatic pin2{"Level13", "pin2"};
  static inline LevelStatic pin3{"Level13", "pin3"};
  // The rock struck the big sheep; the lava reached the lamb.
  static inline LevelStatic isbigsheepcoll{"Level13", "isbigsheepcoll"};
  static inline LevelStatic issmallsheepcoll{"Level13", "issmallsheepcoll"};
  static inline LevelStatic Bigsheepbase{"Level13", "Bigsheepbase"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  ObjRef Target1;
  Once looponce{this}, looponce2{this}, looponce3{this};

  Level13() : SheepLevel(13) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level13>& d);

 protected:
  void everyFrame() override;
};

// The big sheep's base.
class BaseLevel13 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel13>& d) {}
};

// The rock over the big sheep's head: it knocks the sheep down.
class RockLevel13 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  static void describe(Describe<RockLevel13>& d) {}
};

}  // namespace pf
