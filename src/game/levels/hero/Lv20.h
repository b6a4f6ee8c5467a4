#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv20 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv20", "pin1"};
  static inline LevelStatic pin2{"Lv20", "pin2"};
  static inline LevelStatic pin3{"Lv20", "pin3"};
  static inline LevelStatic pin4{"Lv20", "pin4"};
  static inline LevelStatic CrocoWalk{"Lv20", "CrocoWalk"};
  static inline LevelStatic LankoDie{"Lv20", "LankoDie"};
  static inline LevelStatic CorcoDie{"Lv20", "CorcoDie"};
  static inline LevelStatic RumoDie{"Lv20", "RumoDie"};
  static inline LevelStatic LankoBase{"Lv20", "LankoBase"};
  static inline LevelStatic CrocoAttack{"Lv20", "CrocoAttack"};
  static inline LevelStatic RumoBase{"Lv20", "RumoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveSAnimCroco(const std::string& Name, bool lp, float tm);
  void IdaleCroco();
  void WaitRoted();
  void WaitAttack();
  void LankoDieCroco();

  Lv20();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv20>& d);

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
