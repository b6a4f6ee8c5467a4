#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv16 : public HeroLevel {
 public:
  static inline LevelStatic pin2{"Lv16", "pin2"};
  static inline LevelStatic LankoBase{"Lv16", "LankoBase"};
  static inline LevelStatic RumoDie{"Lv16", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv16", "RumoBase"};
  static inline LevelStatic LankoDie{"Lv16", "LankoDie"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv16();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv16>& d);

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
