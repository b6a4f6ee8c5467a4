#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv2 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv2", "pin1"};
  static inline LevelStatic pin2{"Lv2", "pin2"};
  static inline LevelStatic pin3{"Lv2", "pin3"};
  static inline LevelStatic DogHit{"Lv2", "DogHit"};
  static inline LevelStatic LankoBase{"Lv2", "LankoBase"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void DogIdle();

  Lv2();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv2>& d);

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
