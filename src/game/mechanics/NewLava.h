#pragma once
// Lava of the hero-pair family. Its first meeting with water turns it to
// stone and lets all water flow through all lava from then on. It burns the
// characters its level lets it burn: a burned hero fails the level, a burned
// threat dies and is removed.
#include <string>

#include "engine/Animation.h"
#include "game/mechanics/LavaParticle.h"

namespace pf {

class NewLava : public LavaParticle {
 public:
  Ref<SkeletonAnimation> sAnim;        // "Rumo"
  Ref<SkeletonAnimation> SAnim2;       // "Lanko"
  Ref<SkeletonAnimation> SAnimVillan;  // "Villan", where the level has one
  Ref<SkeletonAnimation> SanimDog;     // "Dog"
  Ref<SkeletonAnimation> SAnimCroco;   // "Crocodile"

  // Every water particle stops colliding with every lava particle.
  void IgnorWater();

  void BehaveRumo(const std::string& Name, bool lp, float tm);
  void BehaveLanko(const std::string& Name, bool lp, float tm);
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void BehaveSAnimCroco(const std::string& Name, bool lp, float tm);

  void onStart() override;
  void onContactBegin(const Contact& c) override;
  void onContactStay(const Contact& c) override;
  static void describe(Describe<NewLava>& d) {}

 private:
  void burn(const Contact& c, int level);
};

}  // namespace pf
