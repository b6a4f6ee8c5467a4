#pragma once
// Level 1, the tutorial: one pin holds Lanko above his base.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv1 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv1, pin1, LankoBase)

  Lv1();
  void BehaveRumo(const std::string& Name, bool loop, float times) override;
  void BehaveLanko(const std::string& Name, bool loop, float times) override;
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;
  bool starsAtClear() const override { return true; }

 private:
  static void clipFirst(const Actor& who, const std::string& clip, bool loop, float times);
};

}  // namespace pf
