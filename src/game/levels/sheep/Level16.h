#pragma once
// Level 16: the dog and the chicken. Pin 2 drops the chicken in front of
// the hungry dog; pin 1 lets the big sheep down onto its base; pin 3 opens
// the lamb's gate, and the lamb walks off its ledge onto its base. Let a
// sheep down while the dog has nothing to eat and it runs to bite.
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level16 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level16", "pin1"};
  static inline LevelStatic pin2{"Level16", "pin2"};
  static inline LevelStatic pin3{"Level16", "pin3"};
  // Pin 1 first: the dog goes for the big sheep.
  static inline LevelStatic bigsheepdie{"Level16", "bigsheepdie"};
  // Pin 3 first; nothing reads it (the lamb's walk follows from the pins).
  static inline LevelStatic samllsheepdie{"Level16", "samllsheepdie"};
  // Pin 2 first: the dog is hungry.
  static inline LevelStatic Dogeat{"Level16", "Dogeat"};
  static inline LevelStatic Bigsheepbase{"Level16", "Bigsheepbase"};
  static inline LevelStatic smallsheepbase{"Level16", "smallsheepbase"};
  static inline LevelStatic Chikenbase{"Level16", "Chikenbase"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Dog{this, Character::Dog, "Dog"};
  ObjRef Target1;
  ObjRef Target2;
  ObjRef Target3;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this}, looponce8{this};

  Level16() : SheepLevel(16) {}

  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehaveDog(int AnimIndex, const std::string& ClipName) { behave(Dog, AnimIndex, ClipName); }
  // A sheep has landed on its base: the clear, once the chicken and both
  // sheep are down with every pin out (now, or as soon as that holds).
  void GameLC();
  void HungryDog();
  void DogIdeal() { BehaveDog(5, "ideal"); }

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  static void describe(Describe<Level16>& d);

 protected:
  void everyFrame() override;

 private:
  void dogRuns(GameObject* to, Role& victim, int runTrack, Once& arrived, Once& begun);
};

// The ground of level 16: the big sheep's base, the lamb's and the chicken's.
class BaseLevel16 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel16>& d) {}
};

}  // namespace pf
