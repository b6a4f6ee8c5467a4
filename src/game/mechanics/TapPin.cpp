/*
 * Pulls a pin from either of two tap targets: the pin's own `onTap` and the `PinChild` on its bar
 * both end in `Pinit`. That sets `canmove`, which starts the slide in `fixedUpdate`, and the
 * level's rule runs last, when the pin is already marked as pulled.
 */
#include "game/mechanics/TapPin.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

void TapPin::onStart() {
  isclick = false;
  ObjToMove = ObjRef(gameObject()->child(0));
  canmove = false;
  Istaponpin = false;
  GameManager::cantap = true;
  // The bar has a collider of its own, so it needs a `PinChild` to pass taps on; one already there
  // is kept.
  if (GameObject* bar = gameObject()->child(0))
    if (!bar->getComponent<PinChild>()) bar->addComponent<PinChild>();
}

void TapPin::Pinit() {
  if (GameManager::isLevelClear || GameManager::isLevelFailed || !GameManager::cantap) return;
  after(1.0, &TapPin::CantapEnable);
  GameManager::cantap = false;
  // Checked after the lock closes, so another tap on a pulled pin holds the lock for a second but
  // does not repeat the sound or the rule.
  if (canmove) return;
  canmove = true;
  engine().removeComponent(gameObject()->getComponent<Collider2D>());
  if (GameObject* bar = gameObject()->child(0)) engine().removeComponent(bar->getComponent<Collider2D>());
  Istaponpin = true;
  sound(&SoundManager::OnPullpin);
  haptic(&VibrationManager::OnTrueandFalse);
  engine().destroy(gameObject(), 1.5);
  if (LevelRules* level = LevelRules::current()) level->pinPulled(gameObject()->name, *this);
}

void TapPin::CantapEnable() { GameManager::cantap = true; }
void TapPin::SounBubble() { sound(&SoundManager::OnBubble); }
void TapPin::SounBubblelava() { sound(&SoundManager::OnBubbleLaval); }

void TapPin::fixedUpdate() {
  if (!canmove || !ObjToMove) return;
  ObjToMove->translateSelf({-Speed * engine().fixedDeltaTime(), 0});
}

bool TapPin::onTap() {
  Pinit();
  return true;
}

bool PinChild::onTap() {
  if (GameObject* p = gameObject()->parent())
    if (auto* pin = p->getComponent<TapPin>()) {
      pin->Pinit();
      return true;
    }
  // Without a `TapPin` on the parent, the tap is reported as not handled.
  return false;
}

void TapPin::describe(Describe<TapPin>& d) { d.field("Speed", &TapPin::Speed); }

PF_COMPONENT(TapPin);
PF_COMPONENT(PinChild);

}  // namespace pf
