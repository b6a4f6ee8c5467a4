#pragma once

#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv17 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv17", "pin1"};
  static inline LevelStatic pin2{"Lv17", "pin2"};
  static inline LevelStatic pin3{"Lv17", "pin3"};
  static inline LevelStatic RumoBase{"Lv17", "RumoBase"};
  static inline LevelStatic RumoDie{"Lv17", "RumoDie"};
  static inline LevelStatic SnakeDie{"Lv17", "SnakeDie"};
  static inline LevelStatic LankoBase{"Lv17", "LankoBase"};
  static inline Vec3 pos;

  void BehaveRumo(const std::string& Name, bool lp, float tm) override;
  void BehaveLanko(const std::string& Name, bool lp, float tm) override;
  void BehaveSnake(const std::string& Name, bool lp, float tm);
  void IdaleSnake();
  void SnakeFight();
  void RumoDeathWait();

  Lv17();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv17>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  ObjRef Rumo;
  Ref<SkeletonAnimation> sAnim;
  ObjRef Lanko;
  Ref<SkeletonAnimation> SAnim2;
  ObjRef Snake;
  Ref<SkeletonAnimation> SAnimSnake;
  bool looponce = false, looponce2 = false, looponce3 = false, looponce4 = false, looponce5 = false, looponc6 = false;
};

}  // namespace pf
