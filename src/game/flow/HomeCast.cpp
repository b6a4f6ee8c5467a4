#include "game/flow/HomeCast.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace pf {

namespace {
// Switched off rather than hidden: hiding would be an event of the game,
// and the other family's cast is simply not drawn.
void silence(GameObject* o) {
  for (auto* a : o->getComponents<SkeletonAnimation>()) a->enabled = false;
  for (auto* s : o->getComponents<SpriteRenderer>()) s->enabled = false;
  for (size_t i = 0; i < o->childCount(); ++i) silence(o->child(i));
}
}  // namespace

void HomeCast::onCreate() {
  if (engine().pack != pack) silence(gameObject());
}

void HomeCast::describe(Describe<HomeCast>& d) {
  d.field("pack", &HomeCast::pack);
}

PF_COMPONENT(HomeCast);

}  // namespace pf
