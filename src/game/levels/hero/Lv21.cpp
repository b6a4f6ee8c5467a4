#include "game/levels/hero/Lv21.h"

#include "engine/Trace.h"
#include "game/mechanics/Lv1Base.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv21::onStart() { startLevel("Lv21"); }

void Lv21::update() {
  // Nothing happens before Rumo is down on his base.
  if (!RumoBase) return;
  // With the stone on the blade the way is safe: Rumo loses his physics, so
  // the blade can no longer cut him, and the clear holds from now on.
  if (StoneBase) {
    dropPhysics(Rumo.obj);
    announceClear();
  }
  // Rumo sets off left as soon as he lands, stone or no stone; at the end
  // he waits for the stone.
  if (walkStep({Rumo.get(), Target.get(), 1.5f, kLeft}, dt()) && StoneBase && looponce3.take()) clear();
  once(looponce2, true, [&] { play(Rumo, "Walk"); });
  // Walked into the bare blade. Reported whatever the clear says.
  once(looponce, RumoDie, [&] {
    Log::debug("ff");
    cut(Rumo);
  });
}

// This level's Rumo writes no diagnostic line.
void Lv21::BehaveRumo(const std::string& Name, bool lp, float tm) { playClip(Rumo.anim.get(), Name, lp, tm, false); }

void Lv21::pinRule(int pin, Component& tapPin) {
  if (pin == 2) if (!pin1 && !StoneBase) fail();
}

// Every stone that touches the blade lights the stars again.
void Lv21::react(Reaction what, const Contact& c, Component& source) { showStars(); }

Lv21::Lv21() {
  recordPins({&pin1, &pin2});
  static const Landing landings[] = {{"Rumo", &RumoBase, kNever}};
  static const Cut cuts[] = {{"Rumo", &RumoDie}, stoneOnBlade(StoneBase)};
  declare(landings);
  declare(cuts);
}

PF_COMPONENT(Lv21);

}  // namespace pf
