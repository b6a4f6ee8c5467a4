/*
 * Steers the sheep by queued calls: while pins 2 and 3 are out, each frame sends one movement step
 * to be run 1.8 s later. Which way it goes hangs on stonedone, the static flag the knife sets when
 * a stone strikes it: unset, WalkNow() heads for Target1; set, WaitWalk() heads for Target2.
 * Reaching a target hands the sheep over to gravity and settles the level. The meadow borrows the
 * knife's hit effect for the grass.
 */
#include "game/levels/sheep/Level7.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level7::pinPulled(const std::string& pinName, Component&) {
  switch (pinNumber(pinName)) {
    case 1: pin1 = true; break;
    case 2:
      pin2 = true;
      // Pins 2 and 3 may come out in either order, so both cases test for the other. With pin 1
      // still in, the second of them marks the failure at once, before the run has begun.
      if (!pin1 && pin3) GameManager::isLevelFailed = true;
      break;
    case 3:
      pin3 = true;
      if (!pin1 && pin2) GameManager::isLevelFailed = true;
      break;
  }
}

void Level7::everyFrame() {
  // The run for the pit, one step per frame 1.8 s behind.
  if (pin2 && pin3 && !cleared()) after(1.8, &Level7::WalkNow);
  // Setting Bigsheep also stops the steps in WalkNow(), including those already queued; otherwise
  // they would go on pulling the sheep to Target1 against its fall.
  if (at(Sheep.get(), Target1.get()) && !Bigsheep) {
    Bigsheep = true;
    setGravity(Sheep.get(), 0.8f);
    if (!cleared()) {
      GameManager::isLevelFailed = true;
      failAfter(1);
    }
  }
  // The leap across, once the stone has struck the knife.
  if (pin1 && pin2 && pin3 && !walkf && !ended() && stonedone) after(1.8, &Level7::WaitWalk);
  // Bgsheep2 does the same for WaitWalk(): the steering ends here and gravity takes over.
  if (at(Sheep.get(), Target2.get()) && !Bgsheep2) {
    Bgsheep2 = true;
    setGravity(Sheep.get(), 0.8f);
    if (GameObject* grass = engine().findWithTag("Grass")) passThrough(Sheep.get(), grass);
    if (!ended()) {
      after(0.5, &SheepLevel::LevelClear);
      GameManager::isLevelClear = true;
    }
  }
  // The knife's strike marks the level failed and plays the sheep's death,
  // and nothing else of the level answers it.
  noDeadLevel(Sheep.hit(), &Sheep);
}

void Level7::WalkNow() {
  // Tested when the call runs, not when it is queued. If the pins come out at 0 s and the stone
  // strikes at 1.0 s, the first call at 1.8 s already returns here, walkf stays unset and the leap
  // can start.
  if (stonedone) return;
  walkf = true;
  if (!Bigsheep && Sheep && Target1) {
    Log::debug("ff");
    moveTo(Sheep.get(), Target1->position(), 1.5f);
  }
  if (OnceLoop.take()) BehaveSheep2(3, "4-running sheep");
}

void Level7::WaitWalk() {
  if (!Bgsheep2 && Sheep && Target2) moveTo(Sheep.get(), Target2->position(), 1.5f);
  if (Onceloop2.take()) {
    BehaveSheep2(3, "4-running sheep");
    sound(&SoundManager::PlayMixSheepClip);
  }
}

void Level7::describe(Describe<Level7>& d) {
  describeCommon(d);
  d.field("Target1", &Level7::Target1).field("Target2", &Level7::Target2);
}

// --- the knife and the meadow ---------------------------------------------------------

void KnifeLevel7::onStart() {
  if (ColideParticals) ColideParticals->setActive(false);
  isstone = false;
}

void KnifeLevel7::sparkAt(Vec3 where) {
  if (!ColideParticals) return;
  // Off and then on, so that an effect still showing from an earlier strike is activated anew.
  ColideParticals->setActive(false);
  ColideParticals->setActive(true);
  ColideParticals->setPosition(where);
}

void KnifeLevel7::onContactBegin(const Contact& c) {
  GameObject* other = c.otherObject;
  if (!other) return;
  if (c.otherTag() == "Player") {
    GameManager::isLevelFailed = true;
    sound(&SoundManager::PlayMixSheepClip);
    dropBody(other);
    if (auto* box = other->getComponent<BoxCollider2D>()) engine().removeComponent(box);
    // The sheep keeps its x and is laid at height -1.8: one struck at (2.4, -0.9) ends at (2.4,
    // -1.8). Its body and box are dealt with first, so they don't work against the new place.
    Vec3 p = other->position();
    other->setPosition({p.x, -1.8f, 0});
    if (auto* level = dynamic_cast<Level7*>(SheepLevel::scene())) level->BehaveSheep2(10, "11-die");
    showHitMarker(other);
  } else if (c.otherTag() == "Stone") {
    sparkAt(other->position());
    Level7::stonedone = true;
    // Only the first stone rings; every stone sparks.
    if (!isstone) {
      isstone = true;
      sound(&SoundManager::OnStoneHit);
    }
  }
}

void KnifeLevel7::describe(Describe<KnifeLevel7>& d) { d.field("ColideParticals", &KnifeLevel7::ColideParticals); }

void BaseLevel7::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Grass" || !c.otherObject) return;
  sound(&SoundManager::OnGroundWood);
  // The effect is a single object shared with the knife, so a burst here moves it away from the
  // knife.
  if (auto* knife = engine().findObjectOfType<KnifeLevel7>()) knife->sparkAt(c.otherObject->position());
}

PF_COMPONENT(Level7);
PF_COMPONENT(KnifeLevel7);
PF_COMPONENT(BaseLevel7);

}  // namespace pf
