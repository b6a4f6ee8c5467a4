#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv12 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv12", "pin1"};
  static inline LevelStatic pin2{"Lv12", "pin2"};
  static inline LevelStatic pin3{"Lv12", "pin3"};
  static inline LevelStatic pin4{"Lv12", "pin4"};
  static inline LevelStatic CrocoWalk{"Lv12", "CrocoWalk"};
  static inline LevelStatic LankoDie{"Lv12", "LankoDie"};
  static inline LevelStatic CorcoDie{"Lv12", "CorcoDie"};
  static inline LevelStatic RumoDie{"Lv12", "RumoDie"};
  static inline LevelStatic LankoBase{"Lv12", "LankoBase"};
  static inline LevelStatic CrocoAttack{"Lv12", "CrocoAttack"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveSAnimCroco(const std::string& Name, bool lp, float tm);
  void IdaleCroco();
  void RumoDieCroco();
  void LankoDieCroco();

  Lv12();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv12>& d);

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
