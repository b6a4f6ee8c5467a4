#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv25 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv25", "pin1"};
  static inline LevelStatic pin2{"Lv25", "pin2"};
  static inline LevelStatic pin3{"Lv25", "pin3"};
  static inline LevelStatic pin4{"Lv25", "pin4"};
  static inline LevelStatic CrocoWalk{"Lv25", "CrocoWalk"};
  static inline LevelStatic LankoDie{"Lv25", "LankoDie"};
  static inline LevelStatic CorcoDie{"Lv25", "CorcoDie"};
  static inline LevelStatic RumoDie{"Lv25", "RumoDie"};
  static inline LevelStatic LankoBase{"Lv25", "LankoBase"};
  static inline LevelStatic CrocoAttack{"Lv25", "CrocoAttack"};
  static inline LevelStatic RumoBase{"Lv25", "RumoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveSAnimCroco(const std::string& Name, bool lp, float tm);
  void IdaleCroco();

  void WaitAttack();
  void RumoDieCroco();
  Lv25();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv25>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Crocodile;
  Ref<SkeletonAnimation> SAnimCroco;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false, looponce7 = false;
};

}  // namespace pf
