#pragma once
// Level 18: the lion waits between the two sheep's bases. Pin 4 pours lava
// down onto it, pin 1 the water that cools the lava; pin 2 drops the lamb
// onto its base and pin 3 sends the big sheep walking left off its ledge
// onto its own. A living lion strikes whichever sheep comes down.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level18 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level18", "pin1"};
  static inline LevelStatic pin2{"Level18", "pin2"};
  static inline LevelStatic pin3{"Level18", "pin3"};
  static inline LevelStatic pin4{"Level18", "pin4"};
  // Liquid lava reached the big sheep, the lamb.
  static inline LevelStatic isbigdie{"Level18", "isbigdie"};
  static inline LevelStatic issmalldie{"Level18", "issmalldie"};
  // The big sheep, the lamb, has landed on its base and stays there.
  static inline LevelStatic Bigsheepbase1{"Level18", "Bigsheepbase1"};
  static inline LevelStatic smallsheepbase{"Level18", "smallsheepbase"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Lion{this, Character::Lion, "Lion"};
  ObjRef Target;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this}, looponce8{this};
  Once lionBurnt{this};

  Level18() : SheepLevel(18) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehavLion(int AnimIndex, const std::string& ClipName) { behave(Lion, AnimIndex, ClipName); }
  // A sheep has landed on its base: the clear is announced once every pin
  // is out, the lava and the lion are gone and both sheep are down (now,
  // or as soon as that holds), and played 0.7 s later.
  void ClearWait();
  void AllClear();
  void WaitIdela();
  // Lava reaches the lion (or the air over its mane): it is the lion's end.
  void LionBurns();
  void lionIdeal() { BehavLion(5, "ideal"); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level18>& d);

 protected:
  void everyFrame() override;

 private:
  void strike(Role& victim);
};

// The ground of level 18: a sheep that lands on its base stays there.
class BaseLevel18 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel18>& d) {}
};

// The lion lets the big sheep pass; the lamb walking into it is lost. The
// sensor over its mane feels lava coming, so the lava takes it before it
// can splash off its head.
class LionLevel18 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  static void describe(Describe<LionLevel18>& d) {}
};

}  // namespace pf
