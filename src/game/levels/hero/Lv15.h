#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv15 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv15", "pin1"};
  static inline LevelStatic LankoBase{"Lv15", "LankoBase"};
  static inline LevelStatic RumoDie{"Lv15", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv15", "RumoBase"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv15();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv15>& d);

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false;
};

}  // namespace pf
