#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv10 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv10", "pin1"};
  static inline LevelStatic LankoBase{"Lv10", "LankoBase"};
  static inline LevelStatic StoneBase{"Lv10", "StoneBase"};
  static inline LevelStatic LankoDie{"Lv10", "LankoDie"};
  static inline LevelStatic LankoWalk{"Lv10", "LankoWalk"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv10();
  void react(Reaction what, const Contact& c, Component& source) override;
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv10>& d);

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false;
};

}  // namespace pf
