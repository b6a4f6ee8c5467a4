#pragma once
// Level 28: a dog, a villain and three pins; pulled first, pin 3 sends the dog
// at the villain instead of the heroes.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv28 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv28, pin1, pin2, pin3, Dogwalk, LankoDie, VillanDie, LankoBase, DogAttack, RumoBase, DogBase)
  static inline Vec3 pos;

  Lv28();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void RumoDethWait();
};

}  // namespace pf
