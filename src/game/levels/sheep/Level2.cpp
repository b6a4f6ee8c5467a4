/*
 * Counts what enters the level object's trigger and turns that count into one verdict. Pin pulls
 * only set flags and start bubbles; the check is queued from everyFrame once Movepin::Istaponpin
 * is set. Level2ClearCheck sets the GameManager flag itself but leaves OnLevelClear or
 * OnLevelFailed to a delayed method, so the sheep's reaction starts first.
 */
#include "game/levels/sheep/Level2.h"

#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Movepin.h"

namespace pf {

void Level2::onStart() {
  i = 0;
  startSheep();
  sound(&SoundManager::PlayMixSheepClip);
}

// The contact is not looked at, so whatever enters adds one.
void Level2::onTriggerEnter(const Contact&) { ++i; }

void Level2::pinPulled(const std::string& pinName, Component& pin) {
  if (pinName == "PinParentRight") {
    pinright = true;
    // Only the first of the two pins gets a bubble: pull right, then left, and the left pull finds
    // pinright already true.
    if (!pinleft) bubbleAfter(pin, 1.3);
  } else if (pinName == "PinParentLeft") {
    pinleft = true;
    if (!pinright) bubbleAfter(pin, 1.3);
  }
}

// Every frame after the first pull queues a check 3 s on; the first one
// decides and the rest find the level decided.
void Level2::everyFrame() {
  if (Movepin::Istaponpin) after(3.0, &Level2::Level2ClearCheck);
}

void Level2::Level2ClearCheck() {
  if (Once) return;
  // Read when the check runs, so entries during the wait still count: 19 fails, 20 clears.
  if (i >= 20) {
    if (hartparticals) hartparticals->setActive(true);
    GameManager::isLevelClear = true;
    after(0.2, &Level2::WaitLevelClear);
    sound(&SoundManager::OnPositive);
    haptic(&VibrationManager::OnTrueandFalse);
    BehaveSheep(4, "5-jumping sheep");
    sound(&SoundManager::PlayMixSheepClip);
  } else {
    if (FailedAnim) FailedAnim->setActive(true);
    BehaveSheep(2, "3-angry sheep");
    sound(&SoundManager::PlayMixSheepClip);
    GameManager::isLevelFailed = true;
    sound(&SoundManager::OnLoseLevel);
    haptic(&VibrationManager::OnFailed);
    sound(&SoundManager::PlayMixSheepClip);
    after(1.0, &Level2::WaitLevelFailedAnimDisable);
  }
  Once = true;
}

void Level2::WaitLevelClear() {
  if (auto* gm = GameManager::scene()) gm->OnLevelClear();
}

void Level2::WaitLevelFailedAnimDisable() {
  hide(FailedAnim);
  if (auto* gm = GameManager::scene()) gm->OnLevelFailed();
}

void Level2::describe(Describe<Level2>& d) {
  describeCommon(d);
  d.field("LevelParticals", &SheepLevel::hartparticals).field("LevelFaildAnim", &SheepLevel::FailedAnim);
}

PF_COMPONENT(Level2);

}  // namespace pf
