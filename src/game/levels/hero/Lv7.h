#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv7 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv7", "pin1"};
  static inline LevelStatic pin2{"Lv7", "pin2"};
  static inline LevelStatic pin3{"Lv7", "pin3"};
  static inline LevelStatic pin4{"Lv7", "pin4"};
  static inline LevelStatic LankoDie{"Lv7", "LankoDie"};
  static inline LevelStatic RumoDie{"Lv7", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv7", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv7", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv7();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv7>& d);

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
