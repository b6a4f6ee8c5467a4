#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv11 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv11", "pin1"};
  static inline LevelStatic pin2{"Lv11", "pin2"};
  static inline LevelStatic pin3{"Lv11", "pin3"};
  static inline LevelStatic DogHit{"Lv11", "DogHit"};
  static inline LevelStatic LankoBase{"Lv11", "LankoBase"};
  static inline LevelStatic DogDie{"Lv11", "DogDie"};
  static inline LevelStatic RumoDie{"Lv11", "RumoDie"};
  static inline LevelStatic DogAttack{"Lv11", "DogAttack"};
  static inline LevelStatic RumoBase{"Lv11", "RumoBase"};
  static inline LevelStatic DogBase{"Lv11", "DogBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void DogIdle();

  Lv11();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv11>& d);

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
