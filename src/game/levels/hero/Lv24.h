#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv24 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv24", "pin1"};
  static inline LevelStatic pin2{"Lv24", "pin2"};
  static inline LevelStatic pin3{"Lv24", "pin3"};
  static inline LevelStatic pin4{"Lv24", "pin4"};
  static inline LevelStatic LankoDie{"Lv24", "LankoDie"};
  static inline LevelStatic RumoDie{"Lv24", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv24", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv24", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;

  Lv24();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv24>& d);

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
