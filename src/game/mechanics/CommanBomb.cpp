#include "game/mechanics/CommanBomb.h"

#include "engine/Engine.h"
#include "game/levels/hero/Lv11.h"
#include "game/levels/hero/Lv14.h"
#include "game/levels/hero/Lv17.h"
#include "game/levels/hero/Lv3.h"
#include "game/levels/hero/Lv30.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

// What the blast leaves of the victim's physics.
enum class Victim { Untouched, LosesCollider, LosesColliderThenBody, PinnedDownLater };

struct Blast {
  int level;
  const char* tag;
  LevelStatic* dies;
  Vec3* spot;  // the level's pos: where the level script shows the blast
  Victim victim = Victim::Untouched;
};

const Blast kBlasts[] = {
    {3, "Villan", &Lv3::VillanDie, &Lv3::pos},
    {3, "Lanko", &Lv3::LankoDie, &Lv3::pos},
    {11, "Dog", &Lv11::DogDie, &Lv11::pos},
    {11, "Rumo", &Lv11::RumoDie, &Lv11::pos},
    {14, "Villan", &Lv14::VillanDie, &Lv14::pos, Victim::LosesColliderThenBody},
    {14, "Rumo", &Lv14::RumoDie, &Lv14::pos, Victim::LosesCollider},
    {17, "Snake", &Lv17::SnakeDie, &Lv17::pos, Victim::PinnedDownLater},
    {30, "Dog", &Lv30::DogDie, &Lv30::pos},
    {30, "Croco", &Lv30::CrocoDie, &Lv30::pos},
};

}  // namespace

void CommanBomb::onContactBegin(const Contact& c) {
  // The bomb goes off once: after its first victim it is gone.
  if (gameObject()->destroyPending()) return;
  const int level = engine().sceneIndex();
  const std::string& tag = c.otherTag();
  for (const Blast& row : kBlasts) {
    if (row.level != level || tag != row.tag) continue;
    *row.dies = true;
    *row.spot = c.otherObject->position();
    switch (row.victim) {
      case Victim::Untouched: break;
      case Victim::LosesCollider: dropColliders(c.otherObject); break;
      case Victim::LosesColliderThenBody:
        dropColliders(c.otherObject);
        dropBody(c.otherObject);
        break;
      case Victim::PinnedDownLater: pinDown(c.otherObject, 0.5); break;
    }
    engine().destroy(gameObject());
    return;
  }
}

PF_COMPONENT(CommanBomb);

}  // namespace pf
