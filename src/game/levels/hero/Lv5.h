#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv5 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv5", "pin1"};
  static inline LevelStatic pin2{"Lv5", "pin2"};
  static inline LevelStatic pin3{"Lv5", "pin3"};
  static inline LevelStatic pin4{"Lv5", "pin4"};
  static inline LevelStatic Villattack{"Lv5", "Villattack"};
  static inline LevelStatic LankoDie{"Lv5", "LankoDie"};
  static inline LevelStatic VillanDie{"Lv5", "VillanDie"};
  static inline LevelStatic RumoDie{"Lv5", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv5", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv5", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void IdaleVillan();

  Lv5();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv5>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void ClearWait();
  void RumoDeathWait();
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Villan;
  Ref<SkeletonAnimation> SAnimVillan;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false;
};

}  // namespace pf
