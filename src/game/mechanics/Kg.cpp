#include "game/mechanics/Kg.h"

#include "engine/Engine.h"
#include "game/levels/hero/Lv10.h"
#include "game/levels/hero/Lv12.h"
#include "game/levels/hero/Lv2.h"
#include "game/levels/hero/Lv27.h"
#include "game/levels/hero/Lv6.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

struct Crush {
  int level;
  const char* tag;
  LevelStatic* flag;
  Vec3* spot = nullptr;          // the level's pos, where it has one to mark
  bool victimLosesCollider = false;
  bool weightStays = false;      // it only frees Lanko, it does not crush
};

const Crush kCrushes[] = {
    {2, "Dog", &Lv2::DogHit},
    {6, "Dog", &Lv6::DogHit},
    {10, "Lanko", &Lv10::LankoWalk, nullptr, false, true},
    {12, "Rumo", &Lv12::RumoDie, &Lv12::pos},
    {12, "Croco", &Lv12::CorcoDie, &Lv12::pos, true},
    {27, "Dog", &Lv27::DogHit},
};

}  // namespace

void Kg::onContactBegin(const Contact& c) {
  if (gameObject()->destroyPending()) return;
  const int level = engine().sceneIndex();
  const std::string& tag = c.otherTag();
  for (const Crush& row : kCrushes) {
    if (row.level != level || tag != row.tag) continue;
    *row.flag = true;
    if (row.spot) *row.spot = c.otherObject->position();
    if (row.victimLosesCollider) dropColliders(c.otherObject);
    if (!row.weightStays) engine().destroy(gameObject());
    return;
  }
}

PF_COMPONENT(Kg);

}  // namespace pf
