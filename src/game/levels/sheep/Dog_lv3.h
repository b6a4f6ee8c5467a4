#pragma once
// The dog of level 3, on the dog itself. A fence pulled before the stone
// sends it at the sheep behind that fence (the lamb through "PinParent2",
// the big sheep through "PinParent3", turning round for that one), and the
// sheep it runs at dies; a stone that lands on it kills it.
#include "engine/Math.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Dog_lv3 : public SheepLevel {
 public:
  ObjRef StoneParticals;
  Role Dog{this, Character::Dog, "Dog"};
  Role sheep{this, Character::BigSheep, "sheep"};
  Role sheepsmall{this, Character::SmallSheep, "sheepsmall"};
  Once once{this}, Once2{this};
  ObjRef Target;
  ObjRef Target2;

  Dog_lv3() : SheepLevel(kDogLv3) {}
  void BehaveDog(int AnimIndex, const std::string& ClipName) { behave(Dog, AnimIndex, ClipName); }
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(sheep, AnimIndex, ClipName); }
  void BehaveSheep3(int AnimIndex, const std::string& ClipName) { behave(sheepsmall, AnimIndex, ClipName); }
  void waitsmalldie();
  void waitbigdie();
  void DogIdeal() { BehaveDog(5, "ideal"); }

  void onStart() override;
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<Dog_lv3>& d);

 protected:
  void everyPhysicsStep() override;

 private:
  // One run at a victim: `turn` faces the dog the other way first.
  void run(GameObject* to, bool turn, void (Dog_lv3::*victimDies)());
  // The dog's size in the scene: turning round keeps it.
  Vec2 size_{1, 1};
};

}  // namespace pf
