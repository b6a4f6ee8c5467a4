#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv3 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv3", "pin1"};
  static inline LevelStatic pin2{"Lv3", "pin2"};
  static inline LevelStatic pin3{"Lv3", "pin3"};
  static inline LevelStatic VillanWalk{"Lv3", "VillanWalk"};
  static inline LevelStatic LankoDie{"Lv3", "LankoDie"};
  static inline LevelStatic VillanDie{"Lv3", "VillanDie"};
  static inline LevelStatic LankoBase{"Lv3", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void IdaleVillan();

  Lv3();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv3>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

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
