#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv9 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv9", "pin1"};
  static inline LevelStatic pin2{"Lv9", "pin2"};
  static inline LevelStatic pin3{"Lv9", "pin3"};
  static inline LevelStatic pin4{"Lv9", "pin4"};
  static inline LevelStatic LankoDie{"Lv9", "LankoDie"};
  static inline LevelStatic RumoDie{"Lv9", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv9", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv9", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv9();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv9>& d);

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
