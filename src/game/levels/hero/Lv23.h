#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv23 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv23", "pin1"};
  static inline LevelStatic pin2{"Lv23", "pin2"};
  static inline LevelStatic pin3{"Lv23", "pin3"};
  static inline LevelStatic pin4{"Lv23", "pin4"};
  static inline LevelStatic Villattack{"Lv23", "Villattack"};
  static inline LevelStatic LankoDie{"Lv23", "LankoDie"};
  static inline LevelStatic VillanDie{"Lv23", "VillanDie"};
  static inline LevelStatic RumoDie{"Lv23", "RumoDie"};
  static inline LevelStatic RumoBase{"Lv23", "RumoBase"};
  static inline LevelStatic LankoBase{"Lv23", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void IdaleVillan();

  Lv23();
  void react(Reaction what, const Contact& c, Component& source) override;
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv23>& d);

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
