/*
 * Plays the tutorial as a fixed chain: a pause, the run to the mark, the help, the pull and the
 * jump for joy. The physics step moves the sheep and the camera, and arrival opens
 * Movepin::isclick, before which a tap has no effect. After the pull, everyFrame waits for the
 * cleared state and reports it to the GameManager 0.6 s later.
 */
#include "game/levels/sheep/Level1.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/BaseWall.h"
#include "game/mechanics/Movepin.h"

namespace pf {

void Level1::onStart() {
  startSheep();
  CanWalk = false;
  BehaveSheep(0, "1-idle sheep");
  after(1.0, &Level1::StartWalk);
  if (Camera* c = Camera::main()) cam = ObjRef(c->gameObject());
  hide(GrassExplo);
  hide(Help);
  hide(Hand);
}

void Level1::StartWalk() {
  CanWalk = true;
  BehaveSheep(3, "4-running sheep");
  sound(&SoundManager::PlayMixSheepClip);
}

void Level1::everyPhysicsStep() {
  if (CanWalk && sheep) {
    bool there = moveTo(sheep.get(), targetpos, 1.5f);
    if (there && loopOnce.take()) {
      BehaveSheep(1, "2-thinking sheep");
      sound(&SoundManager::PlayMixSheepClip);
      // Taps count from here on, half a second before the help opens; a pin pulled in that gap
      // sets ishelp, and helpOpne then shows nothing.
      Movepin::isclick = true;
      after(0.5, &Level1::helpOpne);
    }
  }
  // The camera keeps the sheep a little left of the middle, easing after it
  // whether it runs or stands.
  if (cam && sheep) {
    Vec3 p = cam->position();
    Vec3 target{sheep->position().x + 0.94f, p.y, p.z};
    // The share of the gap closed in one step: a step of 0.02 s gives 0.1, a tenth of what
    // remains. The clamp keeps a long step from overshooting. Only x changes, since the target
    // takes y and z from the camera itself.
    float k = std::clamp(5 * stepTime(), 0.f, 1.f);
    cam->setPosition({p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, p.z + (target.z - p.z) * k});
  }
}

void Level1::helpOpne() {
  if (cleared() || failed() || ishelp) return;
  if (Help) Help->setActive(true);
  if (Hand) Hand->setActive(true);
}

// The tutorial's pull: nothing until the sheep has reached its mark, and no
// pin rule; the hand goes, the help panel stays.
bool Level1::pinTapped(const std::string& pinName, Component& pin) {
  auto* p = dynamic_cast<Movepin*>(&pin);
  if (!p) return false;
  if (!Movepin::isclick) return true;
  p->dropColliders();
  // A pin already on its way ignores further taps, so the sound and the timed destroy happen once.
  if (p->canmove) return true;
  p->canmove = true;
  sound(&SoundManager::OnPullpin);
  haptic(&VibrationManager::OnTrueandFalse);
  hide(Hand);
  ishelp = true;
  engine().destroy(p->gameObject(), 1.5);
  return true;
}

void Level1::everyFrame() {
  // The cleared state is polled, so the one-shot must be set before the celebration or it would
  // restart every frame.
  if (!once && cleared()) {
    once = true;
    showAt(GrassExplo, BaseWall::Collobj);
    sound(&SoundManager::OnPositive);
    haptic(&VibrationManager::OnTrueandFalse);
    BehaveSheep(4, "5-jumping sheep");
    sound(&SoundManager::PlayMixSheepClip);
    after(0.6, &Level1::WaitClear);
  }
}

void Level1::WaitClear() {
  if (auto* gm = GameManager::scene()) gm->OnLevelClear();
}

void Level1::describe(Describe<Level1>& d) {
  describeCommon(d);
  d.field("targetpos", &Level1::targetpos)
      .field("GrassExplo", &Level1::GrassExplo)
      .field("Help", &Level1::Help)
      .field("Hand", &Level1::Hand);
}

PF_COMPONENT(Level1);

}  // namespace pf
