#pragma once
// Level 1, the tutorial: one pin holds Lanko above its base.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv1 : public HeroLevel {
 public:
  static inline LevelStatic pin1{"Lv1", "pin1"};
  static inline LevelStatic LankoBase{"Lv1", "LankoBase"};

  void BehaveRumo(const std::string& Name, bool loop, float times) override;
  void BehaveLanko(const std::string& Name, bool loop, float times) override;

  Lv1();
  void onStart() override;
  void update() override;
  static void describe(Describe<Lv1>& d);

 protected:
  void pinRule(int pin, Component& tapPin) override;
  bool starsAtClear() const override { return true; }

 private:
  SkeletonAnimation* sAnim = nullptr;
  SkeletonAnimation* SAnim2 = nullptr;
  bool looponce = false;
};

}  // namespace pf
