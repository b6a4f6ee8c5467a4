#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv18 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv18", "pin1"};
  static inline LevelStatic pin2{"Lv18", "pin2"};
  static inline LevelStatic pin3{"Lv18", "pin3"};
  static inline LevelStatic pin4{"Lv18", "pin4"};
  static inline LevelStatic VillanWalk{"Lv18", "VillanWalk"};
  static inline LevelStatic LankoDie{"Lv18", "LankoDie"};
  static inline LevelStatic VillanDie{"Lv18", "VillanDie"};
  static inline LevelStatic LankoBase{"Lv18", "LankoBase"};
  static inline LevelStatic VillanAttack{"Lv18", "VillanAttack"};
  static inline LevelStatic RumoBase{"Lv18", "RumoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void IdaleVillan();
  void WaitAttack();
  void RumoDeathWait();
  void LankoDeathWait();

  Lv18();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv18>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Villan;
  Ref<SkeletonAnimation> SAnimVillan;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false;
};

}  // namespace pf
