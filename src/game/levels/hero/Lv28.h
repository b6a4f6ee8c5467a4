#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv28 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv28", "pin1"};
  static inline LevelStatic pin2{"Lv28", "pin2"};
  static inline LevelStatic pin3{"Lv28", "pin3"};
  static inline LevelStatic Dogwalk{"Lv28", "Dogwalk"};
  static inline LevelStatic LankoDie{"Lv28", "LankoDie"};
  static inline LevelStatic VillanDie{"Lv28", "VillanDie"};
  static inline LevelStatic LankoBase{"Lv28", "LankoBase"};
  static inline LevelStatic DogAttack{"Lv28", "DogAttack"};
  static inline LevelStatic RumoBase{"Lv28", "RumoBase"};
  static inline LevelStatic DogBase{"Lv28", "DogBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void DogIdle();

  void RumoDethWait();
  Lv28();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv28>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Villan;
  Ref<SkeletonAnimation> SAnimVillan;
  ObjRef Dog;
  Ref<SkeletonAnimation> SanimDog;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponce6 = false, looponce7 = false;
};

}  // namespace pf
