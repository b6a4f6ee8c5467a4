#include "game/mechanics/LvBlade.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"

namespace pf {

// Every row that names the other party's tag applies, in the level's order.
void LvBlade::onContactBegin(const Contact& c) {
  LevelRules* level = LevelRules::current();
  if (!level) return;
  const std::string& tag = c.otherTag();
  for (const Cut& row : level->rows<Cut>()) {
    if (tag != row.tag) continue;
    // The first one sounds (the first kill, the first stone); later ones only count.
    if (row.cry && !*row.flag) sound(row.cry);
    *row.flag = true;
    if (row.spot) *row.spot = c.otherObject->position();
    if (row.pinDownAfter != kNever) pinDown(c.otherObject, row.pinDownAfter);
    if (row.bladeGoesAfter != kNever) engine().destroy(gameObject(), row.bladeGoesAfter);
    if (row.tellsLevel) level->react(Reaction::Blade, c, *this);
  }
}

PF_COMPONENT(LvBlade);

}  // namespace pf
