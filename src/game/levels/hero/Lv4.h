#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv4 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv4", "pin1"};
  static inline LevelStatic LankoBase{"Lv4", "LankoBase"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv4();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv4>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void WalkRumo();
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false;
};

}  // namespace pf
