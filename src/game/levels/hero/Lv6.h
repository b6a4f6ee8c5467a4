#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv6 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv6", "pin1"};
  static inline LevelStatic pin2{"Lv6", "pin2"};
  static inline LevelStatic pin3{"Lv6", "pin3"};
  static inline LevelStatic pin4{"Lv6", "pin4"};
  static inline LevelStatic DogHit{"Lv6", "DogHit"};
  static inline LevelStatic DogAttack{"Lv6", "DogAttack"};
  static inline LevelStatic RumoBase{"Lv6", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv6", "LankoBase"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void DogIdle();

  Lv6();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv6>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;
  bool starsAtClear() const override { return true; }

 private:
  void RumoDethWait();
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Dog;
  Ref<SkeletonAnimation> SanimDog;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponce6 = false;
};

}  // namespace pf
