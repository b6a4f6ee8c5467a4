/*
 * Turns lava into stone: the first water contact sets the GameManager's shared firstStoneBool, and
 * from then on turned particles may spread the change to lava they touch.
 */
#include "game/mechanics/LavaParticle.h"

#include "engine/Engine.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void LavaParticle::onStart() {
  Gm = Ref<GameManager>(GameManager::scene());
  GameObject* self = gameObject();
  engine().instantiate("RisingEmbers", self->position(), self->rotation(), self);
  if (Gm) Gm->firstStoneBool = false;
}

bool LavaParticle::firstMeetWithWater(const Contact& c) {
  if (!Gm || c.otherTag() != "Water" || Gm->firstStoneBool) return false;
  Gm->firstStoneBool = true;
  SelfRegister();
  engine().destroy(c.otherObject);
  return true;
}

bool LavaParticle::spreads(const LavaParticle& self, const Contact& c) {
  return self.IsHitedWithWater && self.Gm && self.Gm->firstStoneBool && c.otherTag() == "Lava";
}

void LavaParticle::SelfRegister() {
  if (IsHitedWithWater) return;
  // Set before the stone is made, so a repeated call can't add a second stone or count this
  // particle twice.
  IsHitedWithWater = true;
  Vec3 p = gameObject()->position();
  GameObject* stone = engine().instantiate("Stone", {p.x, p.y, 100}, 0, engine().find("StoneParent"));
  if (stone) {
    stone->name = "Stone";
    // Stones never push lava: the pile keeps its shape while it turns.
    passThroughChildren(stone, "LavaParent");
  }
  // The particle joins the list before StoneCreator runs, and is counted even if no stone could be
  // made.
  if (Gm) {
    Gm->LavaObjs.emplace_back(gameObject());
    Gm->StoneCreator();
  }
}

}  // namespace pf
