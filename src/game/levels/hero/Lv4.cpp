#include "game/levels/hero/Lv4.h"

namespace pf {

void Lv4::onStart() { startLevel("Lv4"); }

void Lv4::update() {
  if (pin1 && !failed() && !lavaLeft()) WalkRumo();
}

// Rumo sets off over the cooled stone once every lava drop has been cleared.
void Lv4::WalkRumo() { goalWalk(Rumo, kRight, !lavaLeft(), looponce2, looponce); }

void Lv4::pinRule(int pin, Component& tapPin) {
  if (pin == 1) bubble(tapPin, 1.2);
}

Lv4::Lv4() {
  recordPins({&pin1});
}

PF_COMPONENT(Lv4);

}  // namespace pf
