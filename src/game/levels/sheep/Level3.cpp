/*
 * Waits for the dog and both fences to leave the scene, then runs the big sheep to its target and
 * clears the level. Pin pulls set the flags and any failure, but the walk polls the scene objects
 * instead of those flags.
 */
#include "game/levels/sheep/Level3.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

// A fence pulled after the stone lets out a dog that is dead or gone: it
// records nothing.
void Level3::pinPulled(const std::string& pinName, Component&) {
  if (pinName == "PinParent") {
    pin1 = true;
  } else if (pinName == "PinParent2") {
    // With the stone's pin still in, this fence loses the level at once; after it, the pull
    // changes nothing.
    if (!pin1) {
      pin2 = true;
      GameManager::isLevelFailed = true;
    }
  } else if (pinName == "PinParent3") {
    if (!pin1) {
      pin3 = true;
      GameManager::isLevelFailed = true;
    }
    sheepWalk = true;
  }
}

void Level3::everyFrame() {
  Engine& e = engine();
  if (e.findWithTag("Dog") || e.find("PinParent2") || e.find("PinParent3") || ended() || !Target3) return;
  // Called every frame until arrival; the two latches keep the run's start and the clear from
  // repeating.
  bool there = moveTo(Sheep.get(), Target3->position(), 1.5f);
  if (onceRun.take()) {
    BehaveSheep2(3, "4-running sheep");
    sound(&SoundManager::PlayMixSheepClip);
  }
  if (there && once.take()) {
    runClear({ClearStep::BigJump, ClearStep::SmallJump, ClearStep::Positive, ClearStep::Haptic, ClearStep::SmallBleat});
    LevelClear();
    GameManager::isLevelClear = true;
    if (hartparticals) hartparticals->setActive(true);
  }
}

void Level3::describe(Describe<Level3>& d) {
  describeCommon(d);
  d.field("Target3", &Level3::Target3).field("Pinkhart", &SheepLevel::hartparticals);
}

PF_COMPONENT(Level3);

}  // namespace pf
