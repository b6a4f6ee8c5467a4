#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv13 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv13", "pin1"};
  static inline LevelStatic pin2{"Lv13", "pin2"};
  static inline LevelStatic pin3{"Lv13", "pin3"};
  static inline LevelStatic pin4{"Lv13", "pin4"};
  static inline LevelStatic DogDie{"Lv13", "DogDie"};
  static inline LevelStatic RumoDie{"Lv13", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv13", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv13", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveDog(const std::string& Name, bool lp, float tm);

  Lv13();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv13>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Dog;
  Ref<SkeletonAnimation> SanimDog;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false;
};

}  // namespace pf
