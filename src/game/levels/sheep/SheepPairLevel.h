#pragma once
// What every sheep level from 21 to 30 declares: the big sheep and the lamb
// with their animation methods, the end of a walk (`Target`), and the seven
// one-shot guards, `looponce` to `looponce7`.
#include <string>

#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class SheepPairLevel : public SheepLevel {
 public:
  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  ObjRef Target;
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this}, looponce6{this},
      looponce7{this};

  explicit SheepPairLevel(int level) : SheepLevel(level) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void onStart() override { startSheep(); }

 protected:
  template <class D>
  static void describePair(D& d) {
    describeCommon(d);
    d.field("Target", &SheepPairLevel::Target);
  }
};

}  // namespace pf
