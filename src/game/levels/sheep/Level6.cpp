/*
 * Keeps the pins and the lava's touches as flags and weighs them together in the physics step. An
 * opened gate whose sheep the lava has reached ends in burnt(). With four pins out and no lava
 * left, LevelClearFinal() is queued 1.5 s ahead and starts the big sheep's walk, which the physics
 * step carries on until the lamb is reached.
 */
#include "game/levels/sheep/Level6.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level6::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 2:
      pin2 = true;
      bubbleAfter(pin, 1.2);
      break;
    case 3: pin3 = true; break;
    case 4: pin4 = true; break;
  }
}

// LavaLevel5 on each sheep: the lava has reached it.
void Level6::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Burn || c.otherTag() != "Lava") return;
  const std::string& tag = source.gameObject()->tag;
  if (tag == "Player") Bigsheep = true;
  else if (tag == "SmallSheep") SmallSheep = true;
}

void Level6::everyPhysicsStep() {
  // Queued again every step until the first of them has run.
  if (pin1 && pin2 && pin3 && pin4 && !lavaLeft() && !looponce4) after(1.5, &Level6::LevelClearFinal);
  if (looponce4 && Sheep && Smallsheep) {
    // The lamb may be moving: its second child is looked up every step.
    GameObject* to = Smallsheep->child(1);
    if (to) {
      walk(Sheep, to, 1, true);
      // Arrival is judged by x alone and from the left: at x 2.1 the sheep has reached a target at
      // 2.0, whatever their heights.
      if (Sheep->position().x >= to->position().x && ClearOnce.take() && !ended()) LevelClear();
    }
  }
  // Gate and touch count in either order, as both flags stay set; loop1 is taken last, so it isn't
  // spent while one is missing.
  if (pin3 && Bigsheep && loop1.take()) burnt(Sheep);
  if (pin4 && SmallSheep && loop2.take()) burnt(Smallsheep);
}

void Level6::burnt(Role& victim) {
  if (ended()) return;
  sound(&SoundManager::PlayMixSheepClip);
  if (victim) {
    TrackClip c = deathClip(victim.who);
    behave(victim, c.track, c.clip);
    victim.mark(0);
  }
  GameManager::isLevelFailed = true;
  failAfter(0.6);
}

void Level6::LevelClearFinal() {
  if (ended()) return;
  looponce4 = true;
  // Calls queued during the 1.5 s wait still arrive after the first; loop3 keeps them from
  // restarting the clip and the sound.
  if (loop3.take()) {
    BehaveSheep2(3, "4-running sheep");
    sound(&SoundManager::PlayMixSheepClip);
  }
}

void LevelBase6::onContactBegin(const Contact& c) {
  if (c.otherTag() == "SmallSheep") dropBody(c.otherObject);
}

PF_COMPONENT(Level6);
PF_COMPONENT(LevelBase6);

}  // namespace pf
