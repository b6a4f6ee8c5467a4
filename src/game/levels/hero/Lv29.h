#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv29 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv29", "pin1"};
  static inline LevelStatic pin2{"Lv29", "pin2"};
  static inline LevelStatic pin3{"Lv29", "pin3"};
  static inline LevelStatic VillanWalk{"Lv29", "VillanWalk"};
  static inline LevelStatic LankoDie{"Lv29", "LankoDie"};
  static inline LevelStatic VillanDie{"Lv29", "VillanDie"};
  static inline LevelStatic LankoBase{"Lv29", "LankoBase"};
  static inline LevelStatic StoneBase{"Lv29", "StoneBase"};
  static inline LevelStatic VillanAttack{"Lv29", "VillanAttack"};
  static inline LevelStatic RumoBase{"Lv29", "RumoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void IdaleVillan();

  void RumoDeathWait();
  Lv29();
  void react(Reaction what, const Contact& c, Component& source) override;
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv29>& d);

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
