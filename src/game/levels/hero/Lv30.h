#pragma once
// Level 30: a dog, a crocodile, bombs and four pins; Rumo walks right once the
// bombs have got both threats.
#include "game/levels/hero/HeroLevel.h"

namespace pf {

class Lv30 : public HeroLevel {
 public:
  PF_LEVEL_STATICS(Lv30, pin1, pin2, pin3, pin4, CrocoDie, DogWalk, CrocoAttack, LankoBase, DogDie, RumoDie,
                   DogAttack, RumoBase, DogBase)
  static inline Vec3 pos;

  Lv30();
  void onStart() override;
  void update() override;

 protected:
  void pinRule(int pin, Component& tapPin) override;

 private:
  void restartExp(Vec3 at);
  void RumoDethWait();
  void LankoDeathWait();
  void RumoDieCroco();
};

}  // namespace pf
