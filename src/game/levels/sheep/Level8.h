#pragma once
// Level 8: the lion waits on pin 2 over a bomb, the lamb sits on pin 1 over
// the lion, and the big sheep waits at home. Pin 2 drops the lion onto the
// bomb; pin 1 then lets the lamb down, and it walks home. Pin 1 first drops
// the lamb onto the living lion (SmallSheepLevel8).
#include "engine/Traced.h"
#include "game/levels/sheep/OwnFailSequence.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level8 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level8", "pin1"};
  static inline LevelStatic pin2{"Level8", "pin2"};
  // The bomb has gone off under the lion; the lamb may walk home.
  static inline LevelStatic isbomb{"Level8", "isbomb"};
  static inline LevelStatic sheepwalk{"Level8", "sheepwalk"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Lion{this, Character::Lion, "Lion"};
  ObjRef Target;
  Once Onceloop{this}, OnceLoop2{this}, Onceloop3{this}, OnceLoop4{this};

  Level8() : SheepLevel(8) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehavLion(int AnimIndex, const std::string& ClipName) { behave(Lion, AnimIndex, ClipName); }
  void Runwait();

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level8>& d);

 protected:
  void everyFrame() override;
};

// A bomb of the sheep family (levels 8 and 10). What it does to the lion or
// the lamb it meets is the running level's rule (Reaction::Bomb).
class BombLevel8 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BombLevel8>& d) {}
};

// The lamb's ground at the bottom: it lands there and stays put.
class BaseLevel8 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel8>& d) {}
};

// On the lamb: dropped onto the living lion, it is struck.
class SmallSheepLevel8 : public OwnFailSequence {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<SmallSheepLevel8>& d) { describeFailedAnim(d); }
};

}  // namespace pf
