#include "game/levels/sheep/Level5.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level5::onStart() {
  startSheep();
  hide(GrassParticals);
}

void Level5::pinPulled(const std::string& pinName, Component& pin) {
  switch (pinNumber(pinName)) {
    case 1: Pin1 = true; break;
    case 4:
      Pin4 = true;
      if (lavaCount() > 19) lavaBubbleAfter(pin, 0.3);
      break;
    case 2:
      Pin2 = true;
      bubbleAfter(pin, 0.8);
      break;
    case 3:
      if (Pin2) bubbleAfter(pin, 0.8);
      break;
  }
}

// The lava burns what it reaches while the level is still being played; a
// lava drop that rolls on after the end changes nothing.
void Level5::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Burn || c.otherTag() != "Lava" || ended()) return;
  GameObject* touched = source.gameObject();
  if (touched->tag == "Grass") {
    Grass = ObjRef(touched);
    isgrass = true;
  } else if (touched->tag == "Player") {
    Sheep = ObjRef(touched);
    issheep = true;
  }
}

void Level5::everyFrame() {
  if (Pin1 && Pin4 && engine().find("Grass") && isOnceSheepwin.take() && !ended()) {
    GameManager::isLevelClear = true;
    after(1.0, &SheepLevel::LevelClear);
  }
  // The grass goes up in flames.
  if (isgrass) {
    isgrass = false;
    if (Grass) {
      showAt(GrassParticals, Grass->position());
      engine().destroy(Grass.get());
    }
    sound(&SoundManager::OnGrass);
    haptic(&VibrationManager::OnTrueandFalse);
    BehaveSheep2(2, "3-angry sheep");
    if (!failed()) {
      GameManager::isLevelFailed = true;
      failAfter(0.6);
    }
  }
  // The lava has reached the sheep.
  if (issheep) {
    issheep = false;
    if (!failed()) {
      sound(&SoundManager::PlayMixSheepClip);
      GameManager::isLevelFailed = true;
      failAfter(0.6);
    }
    // Burnt where it stood: its body goes with its collider, so its marker
    // stays in the lava instead of falling through the floor.
    if (Sheep) {
      pinDown(Sheep.get());
      showHitMarker(Sheep.get());
      if (auto* a = Sheep->getComponent<SkeletonAnimation>()) a->enabled = false;
    }
  }
}

void Level5::describe(Describe<Level5>& d) {
  describeCommon(d);
  d.field("GrassParticals", &Level5::GrassParticals);
}

void LavaLevel5::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Lava") return;
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Burn, c, *this);
}

PF_COMPONENT(Level5);
PF_COMPONENT(LavaLevel5);

}  // namespace pf
