/*
 * Runs the dog at a victim when Level3's pin flags say so, and kills the dog when a stone touches
 * it. Each physics step moves it a little further, while two one-shots start the run's clips and
 * timers and the attack on arrival. Both runs share those one-shots, so only the first to start
 * gets a victim.
 */
#include "game/levels/sheep/Dog_lv3.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/levels/sheep/Level3.h"

namespace pf {

void Dog_lv3::onStart() {
  startSheep();
  hide(StoneParticals);
  // Stored without sign, so that the negated x in run gives the same facing whichever way the
  // scene had the dog turned.
  if (Dog) size_ = {std::abs(Dog->localScale().x), std::abs(Dog->localScale().y)};
}

void Dog_lv3::everyPhysicsStep() {
  if (Level3::pin2) run(Target.get(), false, &Dog_lv3::waitsmalldie);
  if (Level3::pin3) run(Target2.get(), true, &Dog_lv3::waitbigdie);
}

// The victim dies 0.6 s into the run, whether the dog is there yet or not;
// the failed popup follows a second later.
void Dog_lv3::run(GameObject* to, bool turn, void (Dog_lv3::*victimDies)()) {
  if (!Dog || !to) return;
  bool there = moveTo(Dog.get(), to->position(), 1.5f);
  if (turn) Dog->setLocalScale({-size_.x, size_.y});
  if (once.take()) {
    BehaveDog(6, "run");
    // The big sheep gets angry only when the lamb is the target; in the turned run it is the
    // victim itself.
    if (!turn) BehaveSheep2(2, "3-angry sheep");
    after(0.6, victimDies);
    sound(&SoundManager::OnDog);
    after(0.6, &SheepLevel::Failedwait);
    after(1.6, &SheepLevel::LevelFailed);
  }
  if (there && Once2.take()) {
    BehaveDog(0, "Attack");
    after(0.7, &Dog_lv3::DogIdeal);
  }
}

void Dog_lv3::waitsmalldie() {
  BehaveSheep3(3, "4-die");
  sheepsmall.mark(0);
}

void Dog_lv3::waitbigdie() {
  BehaveSheep2(10, "11-die");
  sheep.mark(0);
}

void Dog_lv3::onContactBegin(const Contact& c) {
  // A stone that bounces on the dog kills it once.
  if (c.otherTag() != "Stone" || !c.otherObject || Dog.hit()) return;
  GameObject* stone = c.otherObject;
  engine().destroy(stone, 0.3);
  showAt(StoneParticals, stone->position());
  // The mark makes the hit test above turn away any later stone.
  Dog.mark(0);
  BehaveDog(1, "Die");
  sound(&SoundManager::OnDogDeth);
  haptic(&VibrationManager::OnTrueandFalse);
  engine().destroy(gameObject(), 1.8);
}

void Dog_lv3::describe(Describe<Dog_lv3>& d) {
  describeCommon(d);
  d.field("StoneParticals", &Dog_lv3::StoneParticals)
      .field("Target", &Dog_lv3::Target)
      .field("Target2", &Dog_lv3::Target2);
}

PF_COMPONENT(Dog_lv3);

}  // namespace pf
