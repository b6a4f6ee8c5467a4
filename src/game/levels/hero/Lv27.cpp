#include "game/levels/hero/Lv27.h"

#include "game/mechanics/Kg.h"
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv27::onStart() { startLevel("Lv27"); }

void Lv27::update() {
  // The weight lands on the dog.
  once(looponce, DogHit, [&] { weightKillsDog(true); });
  // The dog gone, Rumo walks right to Lanko.
  goalWalk(Rumo, kRight, RumoBase && !Dog, looponce6, looponce5);
}

Lv27::Lv27() {
  static const Landing landings[] = {{"Rumo", &RumoBase, 0}};
  static const Crush crushes[] = {{"Dog", &DogHit}};
  declare(landings);
  declare(crushes);
}

PF_COMPONENT(Lv27);

}  // namespace pf
