#include "game/levels/sheep/Level4.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

// The sheep that leaps out of the jail lands further off in the meadow and
// is drawn smaller there: this share of its size in the scene.
constexpr float kFarOff = 0.8f;

bool hasBody(const Role& r) { return r && r->getComponent<RigidBody2D>(); }

}  // namespace

void Level4::onStart() {
  startSheep();
  hide(Fogpartical);
  if (jail) jail->setActive(true);
}

void Level4::pinPulled(const std::string& pinName, Component&) {
  switch (pinNumber(pinName)) {
    case 1: pin1 = true; break;
    case 2:
      pin2 = true;
      if (pin1) {
        sheepwalk = true;
      } else {
        foxattech = true;
        GameManager::isLevelFailed = true;
      }
      break;
  }
}

void Level4::everyPhysicsStep() {
  if (foxattech && Fox && FoxTarget) moveTo(Fox.get(), FoxTarget->position(), 1.5f);
  if (pin1 && Fox) setGravity(Fox.get(), 1);
  // The way out opens only once the fox is gone, whenever pin 2 came out.
  if (pin1 && !Fox && pin2 && sheep) {
    if (hasBody(sheep) && SheepTarget3) {
      moveTo(sheep.get(), SheepTarget3->position(), 1.5f);
      if (isSheepRun.take()) {
        BehaveSheep(3, "4-running sheep");
        sound(&SoundManager::PlayMixSheepClip);
      }
    }
    if (!hasBody(sheep) && SheepTarget2) moveTo(sheep.get(), SheepTarget2->position(), 1.5f);
  }
}

void Level4::everyFrame() {
  // Out of the jail and down past the meadow's edge: from here on the sheep
  // is a small figure in the distance, moved by the script alone.
  if (sheep && SheepTarget2 && sheep->position().y <= SheepTarget2->position().y && hasBody(sheep)) {
    dropBody(sheep.obj);
    if (auto* box = sheep->getComponent<BoxCollider2D>()) engine().removeComponent(box);
    Vec2 s = sheep->localScale();
    sheep->setLocalScale({s.x * kFarOff, s.y * kFarOff});
    hide(jail);
  }
  if (SheepTarget3 && at(sheep.get(), SheepTarget3.get()) && hasBody(sheep)) {
    setGravity(sheep.get(), 1);
    engine().destroy(SheepTarget3.get());
  }
  if (at(sheep.get(), SheepTarget2.get()) && !sheepjump && !ended()) {
    GameManager::isLevelClear = true;
    sheepjump = true;
    BehaveSheep(4, "5-jumping sheep");
    BehaveSheepsmall(2, "3-jumping happy");
    if (hartparticals) hartparticals->setActive(true);
    after(0.6, &SheepLevel::LevelClear);
    runClear({ClearStep::Positive, ClearStep::Haptic, ClearStep::FrameGlow, ClearStep::SmallBleat});
  }
  if (foxattech) {
    if (foxOnce2.take()) {
      BehaveFox(4, "angry Walk");
      after(0.3, &Level4::atteckwait);
      sound(&SoundManager::OnFox);
      sound(&SoundManager::PlayMixSheepClip);
    }
    if (Fox && at(Fox.get(), FoxTarget.get()) && foxOnce.take()) {
      BehaveFox(6, "ideal");
      BehaveSheep(10, "11-die");
      sheep.mark(0);
      after(0.6, &SheepLevel::Failedwait);
      after(1.6, &SheepLevel::LevelFailed);
    }
  }
}

void Level4::atteckwait() {
  BehaveFox(5, "attack");
  sound(&SoundManager::OnFox);
}

void Level4::Foxdie() {
  BehaveFox(1, "FOX DIE");
  sound(&SoundManager::OnFoxDeth);
  if (Fogpartical) Fogpartical->setActive(true);
}

// The knife (KnifeLevel4): it kills the fox that falls on it.
void Level4::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Knife || c.otherTag() != "Fox" || !c.otherObject) return;
  GameObject* fox = c.otherObject;
  // A fox that bounces on the blade dies once.
  if (GameObject* mark = fox->child(0); mark && mark->activeSelf()) return;
  Foxdie();
  if (Fogpartical) Fogpartical->setPosition(fox->position());
  showHitMarker(fox);
  engine().destroy(source.gameObject(), 0.7);
  engine().destroy(fox, 0.5);
}

void Level4::describe(Describe<Level4>& d) {
  describeCommon(d);
  d.field("FoxTarget", &Level4::FoxTarget)
      .field("Fogpartical", &Level4::Fogpartical)
      .field("SheepTarget1", &Level4::SheepTarget1)
      .field("SheepTarget2", &Level4::SheepTarget2)
      .field("SheepTarget3", &Level4::SheepTarget3)
      .field("HartParticals", &SheepLevel::hartparticals)
      .field("FailedAmin", &SheepLevel::FailedAnim)
      .field("jail", &Level4::jail);
}

void FoxLevel4::onContactBegin(const Contact& c) {
  if (c.otherTag() == "Player") passThrough(gameObject(), c.otherObject);
}

PF_COMPONENT(Level4);
PF_COMPONENT(FoxLevel4);

}  // namespace pf
