#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv30 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv30", "pin1"};
  static inline LevelStatic pin2{"Lv30", "pin2"};
  static inline LevelStatic pin3{"Lv30", "pin3"};
  static inline LevelStatic pin4{"Lv30", "pin4"};
  static inline LevelStatic CrocoDie{"Lv30", "CrocoDie"};
  static inline LevelStatic DogWalk{"Lv30", "DogWalk"};
  static inline LevelStatic CrocoAttack{"Lv30", "CrocoAttack"};
  static inline LevelStatic LankoBase{"Lv30", "LankoBase"};
  static inline LevelStatic DogDie{"Lv30", "DogDie"};
  static inline LevelStatic RumoDie{"Lv30", "RumoDie"};
  static inline LevelStatic DogAttack{"Lv30", "DogAttack"};
  static inline LevelStatic RumoBase{"Lv30", "RumoBase"};
  static inline LevelStatic DogBase{"Lv30", "DogBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void BehaveSAnimCroco(const std::string& Name, bool lp, float tm);
  void DogIdle();
  void IdaleCroco();

  void RumoDethWait();
  void LankoDeathWait();
  void RumoDieCroco();
  Lv30();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv30>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void restartExp(Vec3 at);
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Dog;
  Ref<SkeletonAnimation> SanimDog;
  ObjRef Crocodile;
  Ref<SkeletonAnimation> SAnimCroco;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponce6 = false, looponce7 = false, looponce8 = false, looponce9 = false;
};

}  // namespace pf
