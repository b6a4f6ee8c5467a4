/*
 * Turns a tap into a pull: `onTap` checks the tap lock in `GameManager`, offers the tap to the
 * level's rules, then clears the colliders and sets `canmove`, which `fixedUpdate` waits for
 * before sliding the bar. The lock reopens after 1.0 s, before the pin is destroyed at 1.5 s.
 */
#include "game/mechanics/Movepin.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

void Movepin::onStart() {
  isclick = false;
  ObjToMove = ObjRef(gameObject()->child(0));
  canmove = false;
  Istaponpin = false;
  GameManager::cantap = true;
}

bool Movepin::onTap() {
  if (GameManager::isLevelClear || GameManager::isLevelFailed || !GameManager::cantap) return true;
  after(1.0, &Movepin::CantapEnable);
  GameManager::cantap = false;
  const std::string& name = gameObject()->name;
  LevelRules* rules = LevelRules::current();
  // When the level takes the tap, colliders and `canmove` stay as they were, so this pin can be
  // tapped again once the lock reopens.
  if (rules && rules->pinTapped(name, *this)) return true;
  dropColliders();
  if (canmove) return true;
  canmove = true;
  Istaponpin = true;
  sound(&SoundManager::OnPullpin);
  haptic(&VibrationManager::OnTrueandFalse);
  engine().destroy(gameObject(), 1.5);
  if (rules) rules->pinPulled(name, *this);
  return true;
}

void Movepin::dropColliders() {
  for (Collider2D* c : gameObject()->getComponents<Collider2D>()) engine().removeComponent(c);
}

void Movepin::CantapEnable() { GameManager::cantap = true; }
void Movepin::SounBubble() { sound(&SoundManager::OnBubble); }
void Movepin::SounBubblelava() { sound(&SoundManager::OnBubbleLaval); }

void Movepin::fixedUpdate() {
  if (!canmove || !ObjToMove) return;
  // With Speed 5 and a 0.02 s step, the bar moves 0.1 units per step.
  ObjToMove->translateSelf({-Speed * engine().fixedDeltaTime(), 0});
}

void Movepin::describe(Describe<Movepin>& d) { d.field("Speed", &Movepin::Speed); }

PF_COMPONENT(Movepin);

}  // namespace pf
