#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv27 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv27", "pin1"};
  static inline LevelStatic pin2{"Lv27", "pin2"};
  static inline LevelStatic pin3{"Lv27", "pin3"};
  static inline LevelStatic pin4{"Lv27", "pin4"};
  static inline LevelStatic DogHit{"Lv27", "DogHit"};
  static inline LevelStatic DogAttack{"Lv27", "DogAttack"};
  static inline LevelStatic RumoBase{"Lv27", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv27", "LankoBase"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveDog(const std::string& Name, bool lp, float tm);

  Lv27();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv27>& d);

 protected:
  bool starsAtClear() const override { return true; }

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Dog;
  Ref<SkeletonAnimation> SanimDog;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponce6 = false;
};

}  // namespace pf
