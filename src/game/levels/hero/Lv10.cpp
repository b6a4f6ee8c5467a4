#include "game/levels/hero/Lv10.h"

#include "game/mechanics/Kg.h"
#include "game/mechanics/LvBlade.h"

namespace pf {

void Lv10::onStart() { startLevel("Lv10"); }

void Lv10::update() {
  // Only the fail flag is tested here: a cut after the walk has begun still
  // fails the level.
  once(looponce, LankoDie && !failed(), [&] { cut(Lanko); });
  // The blade is blunted by the stone and the weight has nudged Lanko on.
  goalWalk(Lanko, kRight, StoneBase && !failed() && LankoWalk, looponce, looponce4);
}

// Every stone that touches the blade lights the stars again.
void Lv10::react(Reaction what, const Contact& c, Component& source) { showStars(); }

Lv10::Lv10() {
  static const Crush crushes[] = {{.tag = "Lanko", .flag = &LankoWalk, .weightStays = true}};
  static const Cut cuts[] = {{"Lanko", &LankoDie}, stoneOnBlade(StoneBase)};
  declare(crushes);
  declare(cuts);
}

PF_COMPONENT(Lv10);

}  // namespace pf
