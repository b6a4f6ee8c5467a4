/*
 * Passes the bomb's contact from BombLevel8 to react(), which removes the bomb and raises isbomb
 * and sheepwalk. The next everyFrame() uses up isbomb to play the lion's death, while sheepwalk
 * stays set and, with both pins out, keeps queuing the lamb's steps home. Reaching Target clears
 * the level. The losing path runs apart from this, through SmallSheepLevel8 and the fail sequence
 * it inherits.
 */
#include "game/levels/sheep/Level8.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level8::pinPulled(const std::string& pinName, Component&) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      // Marks the failure as soon as the pin is out; the strike itself follows when the lamb
      // touches the lion.
      if (!pin2) GameManager::isLevelFailed = true;
      break;
    case 2: pin2 = true; break;
  }
}

void Level8::everyFrame() {
  // The lion is looked up before Onceloop is taken, so the one chance to let it fall isn't spent
  // while no lion is found.
  if (pin2 && engine().find("Lion") && Onceloop.take()) setGravity(engine().find("Lion"), 1.2f);
  if (isbomb) {
    isbomb = false;
    threatDeath(OnceLoop2, true,
                {.threat = &Lion,
                 .at = Exp ? Exp->position() : Vec3{},
                 .hide = true,
                 .sounds = {&SoundManager::OnLionDath},
                 .destroyAfter = 1});
  }
  // The walk home, one step per frame 1.3 s behind.
  if (pin1 && pin2 && !ended() && sheepwalk) after(1.3, &Level8::Runwait);
  if (at(Smallsheep.get(), Target.get()) && Onceloop3.take()) {
    GameManager::isLevelClear = true;
    BehaveSheep3(2, "3-jumping happy");
    BehaveSheep2(4, "5-jumping sheep");
    LevelClear();
  }
}

void Level8::Runwait() {
  // One step per queued call. At 60 frames a second about 78 calls (1.3 x 60) are waiting at a
  // time, hence OnceLoop4 around the running clip.
  if (Smallsheep && Target) moveTo(Smallsheep.get(), Target->position(), 1);
  if (OnceLoop4.take()) BehaveSheep3(1, "2-running");
}

// The bomb under the lion.
void Level8::react(Reaction what, const Contact& c, Component& source) {
  if (what != Reaction::Bomb || c.otherTag() != "Lion" || !c.otherObject) return;
  GameObject* lion = c.otherObject;
  // Done while the bomb still exists; it is then marked for destruction, which makes BombLevel8
  // ignore further contacts.
  passThrough(lion, source.gameObject());
  isbomb = true;
  sheepwalk = true;
  engine().destroy(source.gameObject());
  sound(&SoundManager::OnExp);
  pinDown(lion, 0.5);
}

void Level8::describe(Describe<Level8>& d) {
  describeCommon(d);
  d.field("Target", &Level8::Target);
}

void BombLevel8::onContactBegin(const Contact& c) {
  // A bomb already going off meets nothing more.
  if (gameObject()->destroyPending()) return;
  if (LevelRules* rules = LevelRules::current()) rules->react(Reaction::Bomb, c, *this);
}

void BaseLevel8::onContactBegin(const Contact& c) {
  if (c.otherTag() != "SmallSheep" || !c.otherObject) return;
  passThrough(c.otherObject, gameObject());
  dropBody(c.otherObject);
  // Without its box the lamb no longer collides on the way home; Runwait() moves it from here on.
  if (auto* box = c.otherObject->getComponent<BoxCollider2D>()) engine().removeComponent(box);
}

void SmallSheepLevel8::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Lion" || !c.otherObject) return;
  // Strikes only with pin 1 out and pin 2 still in. Once pin 2 is out, a touch between lamb and
  // lion has no effect here.
  if (!Level8::pin1 || Level8::pin2 || !engine().find("Lion") || GameManager::isLevelClear) return;
  auto* level = dynamic_cast<Level8*>(SheepLevel::scene());
  if (!level) return;
  struck(c.otherObject, &SoundManager::OnLionAtteck, [&] { level->BehavLion(3, "attack"); },
         [&] { level->BehaveSheep3(3, "4-die"); });
}

PF_COMPONENT(Level8);
PF_COMPONENT(BombLevel8);
PF_COMPONENT(BaseLevel8);
PF_COMPONENT(SmallSheepLevel8);

}  // namespace pf
