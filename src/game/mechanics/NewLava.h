#pragma once
// Lava of the hero-pair family. Its first meeting with water turns it to
// stone and lets all water flow through all lava from then on. It burns the
// characters its level lets it burn: a burned hero fails the level, a burned
// threat dies and is removed.
#include <string>

#include "engine/Animation.h"
#include "engine/Traced.h"
#include "game/feedback/SoundManager.h"
#include "game/mechanics/LavaParticle.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

class NewLava;

// The one threat a level's lava may burn.
struct LavaThreat {
  const char* tag = nullptr;              // null: lava burns no threat here
  void (SoundManager::*cry)() = nullptr;  // its death sound, if any
  void (NewLava::*behave)(const std::string&, bool, float) = nullptr;
  float timeScale = 1.5f;
  bool dropBody = false;  // its rigid body goes with its collider
};

// Whom the lava of one level burns.
struct Burns {
  static constexpr Reaction kind = Reaction::Burn;
  LevelStatic* rumoDie = nullptr;   // null: the stout hero is not burned
  LevelStatic* lankoDie = nullptr;  // null: the slim hero is not burned
  GameFlag* lankoCry = nullptr;     // the guard of the slim hero's cry
  LavaThreat threat;
};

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
  void burn(const Contact& c);
};

// The threats as lava burns them, in every level that has them.
inline constexpr LavaThreat kLavaBurnsVillan{"Villan", &SoundManager::OnMan, &NewLava::BehaveVillan, 1.5f, false};
inline constexpr LavaThreat kLavaBurnsDog{"Dog", &SoundManager::OnDogDeth, &NewLava::BehaveDog, 1.2f, true};
inline constexpr LavaThreat kLavaBurnsCroco{"Croco", nullptr, &NewLava::BehaveSAnimCroco, 1.5f, true};

}  // namespace pf
