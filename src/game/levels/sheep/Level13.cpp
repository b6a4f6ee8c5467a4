/*
 * Pin pulls and collider contacts set shared static flags, which everyFrame reads to fail the
 * level or walk the big sheep to its goal. Lava reports come through react, while the base and the
 * rock set their flags directly. The rock also plays the big sheep's death itself and leaves the
 * failure to everyFrame.
 */
#include "game/levels/sheep/Level13.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"

namespace pf {

using GM = GameManager;

void Level13::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      // With pin 2 or 3 already out, pin 1 clears nothing, and everyFrame starts no walk either.
      if (!pin2 && !pin3) GM::isLevelClear = true;
      break;
    case 2:
      pin2 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 3: pin3 = true; break;
    default: break;
  }
}

void Level13::everyFrame() {
  // A hit counts only with its own pin out: lava needs pin 2, the rock pin 3.
  once(looponce, ((pin2 && issmallsheepcoll) || (pin3 && isbigsheepcoll)) && !ended(), [&] {
    GM::isLevelFailed = true;
    failAfter(1);
  });
  // Pin 1 first has already announced the clear; the sheep still has to
  // come down and walk over to the lamb.
  if (pin1 && !pin2 && !pin3 && Bigsheepbase && !failed())
    goalWalk({.walker = &Sheep, .to = Target1.get(), .right = true, .speed = 1}, looponce2, looponce3);
}

void Level13::react(Reaction what, const Contact& c, Component& source) {
  if (what == Reaction::Burn) burnt(c, Smallsheep, issmallsheepcoll);
}

void Level13::describe(Describe<Level13>& d) {
  describeCommon(d);
  d.field("Target1", &Level13::Target1);
}

void BaseLevel13::onContactBegin(const Contact& c) {
  if (c.otherTag() == "Player") Level13::Bigsheepbase = true;
}

void RockLevel13::onContactBegin(const Contact& c) {
  // Only the first blow counts, and none after a clear or a failure.
  if (c.otherTag() != "Player" || Level13::isbigsheepcoll || GameManager::isLevelClear || GameManager::isLevelFailed)
    return;
  // The cast gives null when another level, or none, is current; the flag then stays unset.
  auto* level = dynamic_cast<Level13*>(LevelRules::current());
  if (!level) return;
  Level13::isbigsheepcoll = true;
  sound(&SoundManager::OnStoneHit);
  level->BehaveSheep2(10, "11-die");
  level->Sheep.mark(0);
  sound(&SoundManager::PlayMixSheepClip);
}

PF_COMPONENT(Level13);
PF_COMPONENT(BaseLevel13);
PF_COMPONENT(RockLevel13);

}  // namespace pf
