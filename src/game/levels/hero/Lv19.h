#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv19 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv19", "pin1"};
  static inline LevelStatic pin2{"Lv19", "pin2"};
  static inline LevelStatic pin3{"Lv19", "pin3"};
  static inline LevelStatic pin4{"Lv19", "pin4"};
  static inline LevelStatic Dogwalk{"Lv19", "Dogwalk"};
  static inline LevelStatic DogAttack{"Lv19", "DogAttack"};
  static inline LevelStatic LankoBase{"Lv19", "LankoBase"};
  static inline LevelStatic RumoDie{"Lv19", "RumoDie"};
  static inline LevelStatic LankoDie{"Lv19", "LankoDie"};
  static inline LevelStatic RumoBase{"Lv19", "RumoBase"};
  static inline LevelStatic DogBase{"Lv19", "DogBase"};
  static inline LevelStatic LankoWalk{"Lv19", "LankoWalk"};

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void DogIdle();
  void RumoDethWait();

  Lv19();
  void react(Reaction what, const Contact& c, Component& source) override;
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv19>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Dog;
  Ref<SkeletonAnimation> SanimDog;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponce6 = false, looponce7 = false, looponce8 = false, looponce9 = false;
};

}  // namespace pf
