#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv21 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv21", "pin1"};
  static inline LevelStatic pin2{"Lv21", "pin2"};
  static inline LevelStatic LankoBase{"Lv21", "LankoBase"};
  static inline LevelStatic StoneBase{"Lv21", "StoneBase"};
  static inline LevelStatic RumoDie{"Lv21", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv21", "RumoBase"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv21();
  void react(Reaction what, const Contact& c, Component& source) override;
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv21>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false;
};

}  // namespace pf
