/*
 * Plays the plant's shot as a chain of flags and delays. The plant's landing sets ishootbullet,
 * Shoot() and shootwait() release a seed, everyFrame() steers it to Target, and BulletLevel9
 * reports what it hit through isfoxdie or issmalldiebullet, which everyFrame() answers with the
 * death. Falls onto a living fox or of the fox onto the big sheep are handled by the contact
 * classes at the end, which run their own fail sequence.
 */
#include "game/levels/sheep/Level9.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void Level9::pinPulled(const std::string& pinName, Component&) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      // Two ways to lose by pin 1: before pins 2 and 3, or with pin 3 in and an unhit fox after
      // pin 4 has come out too, since mayShoot() then forbids the shot.
      if (!pin3 && !pin2) GameManager::isLevelFailed = true;
      if (pin2 && pin4 && !pin3 && existsUnhit("Fox") && !failed()) GameManager::isLevelFailed = true;
      break;
    case 2: pin2 = true; break;
    case 3:
      pin3 = true;
      // Asks for an unhit fox, not just a fox: a hit one stays in the scene for 1.5 s and must not
      // count against the player.
      if (!pin1 && existsUnhit("Fox")) GameManager::isLevelFailed = true;
      break;
    case 4: pin4 = true; break;
  }
}

void Level9::everyFrame() {
  Engine& e = engine();
  // The seeds in flight (a plant that fires twice has two).
  if (Target)
    for (size_t k = 0; k < gameObject()->childCount(); ++k)
      if (GameObject* b = gameObject()->child(k); b->name == "Bullet" && b->activeSelf())
        moveTo(b, Target->position(), 3);
  const bool fox = e.findWithTag("Fox") != nullptr;
  // Comes down to "no fox, or pin 3 still in". With pin 3 out and the fox still there, the lamb is
  // held back and let go in the first frame after the fox has gone.
  if (pin1 && !Once1 && ((!pin3 && fox) || !fox)) {
    Once1 = true;
    setGravity(Smallsheep.get(), 0.8f);
  }
  if (!pin1 && pin3 && fox && Once2.take()) setGravity(Fox.get(), 0.8f);
  if (pin2 && !cleared() && !pin3 && once3.take()) {
    setGravity(Flower.get(), 0.9f);
    // Leaves the plant 0.8 s to land. mayShoot() is asked again when Shoot() runs and once more
    // 0.3 s later, so the seed leaves 1.1 s after the drop at the earliest, and pulling pin 3 or 4
    // in between calls it off.
    if (!pin3 && !pin4) after(0.8, &Level9::Shoot);
  }
  // The lamb comes down into the plant's line of fire.
  if (pin1 && pin2 && !pin3 && !pin4 && !Smallsheep.hit()) {
    // Holds even when the fox is already dead: after pin 2, pin 3 has to come out before pin 1.
    GameManager::isLevelFailed = true;
    if (once4.take()) {
      setGravity(Smallsheep.get(), 0.8f);
      if (!pin3 && !pin4 && pin1) after(0.8, &Level9::Shoot);
    }
  }
  if (issmalldiebullet && !Smallsheep.hit()) {
    issmalldiebullet = false;
    BehaveSmall(3, "4-die");
    Smallsheep.mark(0);
    sound(&SoundManager::PlaySmallSheepClip);
    GameManager::isLevelFailed = true;
    failAfter(0.8);
  }
  if (isfoxdie) {
    isfoxdie = false;
    BehaveFox(5, "FOX DIE");
    Fox.mark(0);
    sound(&SoundManager::OnFoxDeth);
    if (Fox) e.destroy(Fox.get(), 1.5);
  }
  // The hit fox is destroyed after 1.5 s, so the clear waits for its body to go. Pin 4 has no part
  // in the condition.
  directClear(once5, pin1 && pin2 && pin3 && !fox, 1, false);
}

bool Level9::mayShoot() const { return pin2 && !pin4 && !cleared() && !pin3 && ishootbullet; }

void Level9::Shoot() {
  if (!mayShoot()) return;
  BehavePlant(1, "shoot");
  after(0.3, &Level9::shootwait);
  after(0.6, &Level9::PlantIdel);
}

// The seed leaves the plant's mouth and flies on its own. A plant that
// fires again spits the next seed it holds.
void Level9::shootwait() {
  if (!mayShoot() || !Flower) return;
  GameObject* bullet = Flower->findChild("Bullet");
  if (!bullet) return;
  bullet->setActive(true);
  // Moving the seed from the plant to the level does two things: everyFrame() finds it among the
  // level's children and steers it, and the next findChild() can't return the same seed again.
  bullet->setParent(gameObject(), true);
  isshoot = true;
}

// The plant landing on its pin base (Basepin).
void Level9::react(Reaction what, const Contact& c, Component&) {
  if (what == Reaction::PinBase && c.otherTag() == "Plant") ishootbullet = true;
}

void Level9::describe(Describe<Level9>& d) {
  describeCommon(d);
  d.field("Target", &Level9::Target);
}

// --- the seed, the big sheep and the lamb ------------------------------------------------

void BulletLevel9::onContactBegin(const Contact& c) {
  GameObject* other = c.otherObject;
  // A seed that has hit something lives on until its destruction is carried out; this keeps it
  // from claiming a second victim.
  if (!other || gameObject()->destroyPending()) return;
  auto pinDownBox = [](GameObject* o) {
    dropBody(o);
    if (auto* box = o->getComponent<BoxCollider2D>()) engine().removeComponent(box);
  };
  if (c.otherTag() == "Fox") {
    engine().destroy(gameObject());
    Level9::isfoxdie = true;
    pinDownBox(other);
  } else if (c.otherTag() == "SmallSheep") {
    Level9::issmalldiebullet = true;
    engine().destroy(gameObject());
    pinDownBox(other);
  }
}

void FoxLevel9::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Fox" || !c.otherObject) return;
  // The fox strikes only if pin 3 came out while pin 1 is still in.
  if (Level9::pin1 || !Level9::pin3 || !engine().find("Fox") || GameManager::isLevelClear) return;
  auto* level = dynamic_cast<Level9*>(SheepLevel::scene());
  if (!level) return;
  struck(c.otherObject, &SoundManager::OnFox, [&] { level->BehaveFox(5, "attack"); },
         [&] { level->BehaveSheep(10, "11-die"); });
}

void SmallSheepLevel9::onContactBegin(const Contact& c) {
  if (!c.otherObject) return;
  if (c.otherTag() == "Player") {
    // Lets the lamb fall past the big sheep instead of landing on it.
    passThrough(gameObject(), c.otherObject);
    return;
  }
  if (c.otherTag() != "Fox") return;
  // An active first child means the lamb has already been struck, so a second contact doesn't
  // start the sequence again.
  GameObject* mark = gameObject()->child(0);
  if (!Level9::pin1 || Level9::pin3 || !engine().find("Fox") || GameManager::isLevelClear ||
      (mark && mark->activeSelf()))
    return;
  auto* level = dynamic_cast<Level9*>(SheepLevel::scene());
  if (!level) return;
  struck(c.otherObject, &SoundManager::OnFox, [&] { level->BehaveFox(5, "attack"); },
         [&] { level->BehaveSmall(3, "4-die"); });
}

PF_COMPONENT(Level9);
PF_COMPONENT(BulletLevel9);
PF_COMPONENT(FoxLevel9);
PF_COMPONENT(SmallSheepLevel9);

}  // namespace pf
