#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv8 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv8", "pin1"};
  static inline LevelStatic pin2{"Lv8", "pin2"};
  static inline LevelStatic pin3{"Lv8", "pin3"};
  static inline LevelStatic pin4{"Lv8", "pin4"};
  static inline LevelStatic Villattack{"Lv8", "Villattack"};
  static inline LevelStatic LankoDie{"Lv8", "LankoDie"};
  static inline LevelStatic VillanDie{"Lv8", "VillanDie"};
  static inline LevelStatic RumoDie{"Lv8", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv8", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv8", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void IdaleVillan();

  Lv8();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv8>& d);

 private:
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
