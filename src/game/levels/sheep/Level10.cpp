/*
 * Drives the level from pin pulls and from meetings between tagged objects. pinPulled records the
 * pins and fails bad orders, and everyFrame answers each pin with a one-shot change of gravity on
 * an animal or the bomb. Meetings arrive through react for the bomb and the fox, and through
 * LionLevel10 for the lion, which looks up the level to use its clips and explosion.
 * issmallsheepdeth carries the lamb's meeting with the bomb from react to whichever of
 * waitExpSmallSheep and everyFrame handles it.
 */
#include "game/levels/sheep/Level10.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

// Body and box go after the same delay, which callers keep shorter than their destroy: 0 against 1
// s for the bombed fox, 0.5 against 1.2 s for the lion. The object must not be null.
void pinDownBox(GameObject* o, double delay) {
  dropBody(o, delay);
  if (auto* box = o->getComponent<BoxCollider2D>()) engine().removeComponent(box, delay);
}

// Switches off only the skeleton component; the object stays active until its delayed destroy.
void hideDrawing(GameObject* o) {
  if (auto* a = o->getComponent<SkeletonAnimation>()) a->enabled = false;
}

}  // namespace

void Level10::onStart() {
  startSheep();
  expLookPending_ = false;
}

void Level10::pinPulled(const std::string& pinName, Component&) {
  switch (pinNumber(pinName)) {
    case 1:
      pin1 = true;
      if (!pin2) GameManager::isLevelFailed = true;
      break;
    case 2: pin2 = true; break;
    case 3: pin3 = true; break;
    case 4:
      pin4 = true;
      // Pin 4 fails the level only while the bomb and the fox are both still there.
      if (engine().findWithTag("Bomb") && engine().findWithTag("Fox")) GameManager::isLevelFailed = true;
      break;
  }
}

void Level10::everyFrame() {
  Engine& e = engine();
  // Needs pin 2 still in, so the order 2, 1 skips this step and frees the lamb through once3. The
  // order 1, 2 goes through both.
  if (pin1 && !pin2 && once1.take()) {
    setGravity(Smallsheep.get(), 0.8f);
    // For the next 0.5 s a bombed lamb is left to waitExpSmallSheep; the check at the end of
    // everyFrame stands back until this is false again.
    expLookPending_ = true;
    after(0.5, &Level10::waitExpSmallSheep);
    sound(&SoundManager::PlaySmallSheepClip);
  }
  if (pin2 && once2.take())
    if (GameObject* bomb = e.findWithTag("Bomb")) setGravity(bomb, 0.8f);
  if (pin1 && pin2 && once3.take()) {
    setGravity(Smallsheep.get(), 0.8f);
    sound(&SoundManager::PlaySmallSheepClip);
  }
  // The fox is looked up before the one-shot is taken, so the one-shot is not spent while there is
  // no fox. The lion's line works the same way.
  if (pin3 && e.findWithTag("Fox") && once4.take()) setGravity(e.findWithTag("Fox"), 1.2f);
  if (pin4 && e.findWithTag("Lion") && once5.take()) setGravity(e.findWithTag("Lion"), 1);
  directClear(once6, pin1 && pin2 && pin3 && pin4 && !e.findWithTag("Lion"), 1, false);
  // A bomb that meets the lamb when no look is coming would leave the
  // level failed and on screen: it gets the lamb's death and the fail
  // sequence.
  if (noDeadLevel(issmallsheepdeth && !expLookPending_, &Smallsheep)) {
    issmallsheepdeth = false;
    if (BombColl) blastAt(BombColl->position(), 0.2f);
    sound(&SoundManager::OnExp);
  }
}

void Level10::waitExpSmallSheep() {
  expLookPending_ = false;
  // No bomb has met the lamb within the 0.5 s, so nothing is shown; a later meeting is handled by
  // everyFrame.
  if (!issmallsheepdeth) return;
  issmallsheepdeth = false;
  if (Exp) Exp->setActive(true);
  sound(&SoundManager::OnExp);
  if (Smallsheep) {
    hideDrawing(Smallsheep.get());
    Smallsheep.mark(0);
  }
  failAfter(0.8);
  if (BombColl) blastAt(BombColl->position(), 0.2f);
  if (Exp) engine().destroy(Exp.get(), 1);
}

void Level10::blastAt(Vec3 where, float below) {
  if (Exp) showAt(Exp, {where.x, where.y - below, 0});
}

// The bomb meeting the lamb (BombLevel8) and the fox (FoxLevel10).
void Level10::react(Reaction what, const Contact& c, Component& source) {
  GameObject* other = c.otherObject;
  GameObject* self = source.gameObject();
  if (!other) return;
  // Once the failed animation is on screen, a further meeting of bomb and lamb is ignored.
  if (what == Reaction::Bomb && c.otherTag() == "SmallSheep" && !(FailedAnim && FailedAnim->activeSelf())) {
    GameManager::isLevelFailed = true;
    passThrough(other, self);
    issmallsheepdeth = true;
    engine().destroy(self);
    // BombColl holds the lamb, not the bomb, which is destroyed just above. The blast is therefore
    // placed 0.2 below the lamb.
    BombColl = ObjRef(other);
  } else if (what == Reaction::Fox && c.otherTag() == "Bomb" && !other->destroyPending()) {
    // The blast takes its place from the bomb before the bomb is destroyed; the destroyPending
    // test keeps one bomb from being used twice.
    blastAt(other->position(), 0.3f);
    engine().destroy(other);
    hideDrawing(self);
    showHitMarker(self);
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnFoxDeth);
    pinDownBox(self, 0);
    engine().destroy(self, 1);
  }
}

// --- the lion ---------------------------------------------------------------------------

void LionLevel10::LionIdealWait() {
  // Does nothing if the current scene's level is not a Level10.
  if (auto* level = dynamic_cast<Level10*>(SheepLevel::scene())) level->LionIdela();
}

void LionLevel10::onContactBegin(const Contact& c) {
  GameObject* other = c.otherObject;
  auto* level = dynamic_cast<Level10*>(SheepLevel::scene());
  if (!other || !level) return;
  GameObject* lion = gameObject();
  const std::string& tag = c.otherTag();
  const bool failShown = level->FailedAnim && level->FailedAnim->activeSelf();
  if (tag == "SmallSheep") {
    GameManager::isLevelFailed = true;
    level->BehavLion(3, "attack");
    level->BehaveSmall(3, "4-die");
    passThrough(other, lion);
    if (GameObject* second = other->child(1)) second->setActive(true);
    sound(&SoundManager::OnLionAtteck);
    sound(&SoundManager::PlaySmallSheepClip);
    // The fail step is timed on the level, whose method it is; the lion's return to idle is timed
    // on this component.
    level->after(0.8, &SheepLevel::Failedwait);
    after(1.2, &LionLevel10::LionIdealWait);
  } else if (tag == "Bomb" && !other->destroyPending()) {
    passThrough(other, lion);
    if (GameObject* exp = level->Exp.get()) {
      exp->setActive(true);
      exp->setPosition({other->position().x, other->position().y - 0.3f, 0});
    }
    engine().destroy(other);
    sound(&SoundManager::OnExp);
    sound(&SoundManager::OnLionDath);
    hideDrawing(lion);
    showHitMarker(lion);
    pinDownBox(lion, 0.5);
    // Level10 clears only when no object tagged Lion is found, so this delay also holds back the
    // clear.
    engine().destroy(lion, 1.2);
  } else if (tag == "Fox") {
    passThrough(other, lion);
    if (GameObject* second = other->child(1)) second->setActive(true);
    level->BehavLion(3, "attack");
    level->BehaveFox(1, "FOX DIE");
    sound(&SoundManager::OnLionAtteck);
    sound(&SoundManager::OnFoxDeth);
    pinDownBox(other, 0.4);
    engine().destroy(other, 1.2);
    after(1.2, &LionLevel10::LionIdealWait);
  } else if (tag == "Player" && !failShown) {
    passThrough(other, lion);
    GameManager::isLevelFailed = true;
    level->BehavLion(3, "attack");
    level->BehaveSheep(10, "11-die");
    showHitMarker(other);
    sound(&SoundManager::OnLionAtteck);
    sound(&SoundManager::PlayMixSheepClip);
    level->after(0.8, &SheepLevel::Failedwait);
    after(1.2, &LionLevel10::LionIdealWait);
  }
}

PF_COMPONENT(Level10);
PF_COMPONENT(LionLevel10);

}  // namespace pf
