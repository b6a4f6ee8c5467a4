#include "game/levels/sheep/Level19.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level19Colliders.h"
#include "game/mechanics/Contacts.h"

namespace pf {

using GM = GameManager;

void Level19::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1: pin1 = true; break;
    case 2: pin2 = true; break;
    case 3:
      pin3 = true;
      if (exists("Dog") && !pin2 && existsUnhit("Dog")) GM::isLevelFailed = true;
      break;
    default: break;
  }
}

void Level19::everyFrame() {
  // The gate opens on a living dog: it runs at the big sheep.
  if (pin3 && exists("Dog") && !cleared() && !Dog.hit() && !Dogdie)
    threatWalk({.threat = &Dog,
                .to = Target.get(),
                .right = false,
                .speed = 1.5f,
                .walkClip = {6, "run"},
                .attackClip = {0, "Attack"},
                .victim = &Sheep,
                .marker = 1,
                .sounds = {&SoundManager::PlayMixSheepClip},
                .idle = [this] { DogIdeal(); },
                .idleDelay = 0.7,
                .failAtStart = true,
                .failOnArrival = true,
                .startSounds = {&SoundManager::OnDog},
                .throughVictim = true},
               looponce2, looponce);
  threatDeath(looponce3, isbomb,
              {.threat = &Snake,
               .at = {Exppos.x, Exppos.y - 0.3f, Exppos.z},
               .hide = true,
               .sounds = {&SoundManager::OnSnake},
               .marker = 0,
               .destroyAfter = 0.8});
  // The dog is dead but the snake lives on the ground: with the gate open it
  // slides over to the big sheep.
  if (DodSnakeDie && !exists("Dog") && exists("Snake") && Snake.alive() && pin3)
    threatWalk({.threat = &Snake,
                .to = Target.get(),
                .right = false,
                .speed = 1,
                .walkClip = {3, "running"},
                .attackClip = {0, "FIGHT"},
                .victim = &Sheep,
                .marker = 1,
                .sounds = {&SoundManager::OnSnake, &SoundManager::PlayMixSheepClip},
                .idle = [this] { SnakeIdeal(); },
                .idleDelay = 1,
                .failAtStart = true,
                .throughVictim = true},
               looponce6, looponce5);
  // The dog, the snake and the bomb are all gone: the lamb runs off its
  // ledge, lands, turns, and runs back to its mother.
  if (pin1 && pin2 && pin3 && !exists("Dog") && !exists("Snake") && !exists("Bomb") && !ended()) {
    if (!smallheepbase) walk(Smallsheep, Target2.get(), 1, true);
    if (looponce4.take()) BehaveSheep3(1, "2-running");
    if (smallheepbase) {
      face(Smallsheep, false);
      if (walk(Smallsheep, Target3.get(), 1, false) && looponce7.take()) {
        GM::isLevelClear = true;
        LevelClear();
      }
    }
  }
}

void Level19::react(Reaction what, const Contact& c, Component& source) {
  auto* bomb = dynamic_cast<BombLevel19*>(&source);
  if (what != Reaction::Bomb || !bomb || c.otherTag() != "Snake" || !bomb->goesOff(c, Exppos)) return;
  isbomb = true;
  pinDown(c.otherObject);
}

void Level19::describe(Describe<Level19>& d) {
  describeCommon(d);
  d.field("Target", &Level19::Target).field("Target2", &Level19::Target2).field("Target3", &Level19::Target3);
}

PF_COMPONENT(Level19);

}  // namespace pf
