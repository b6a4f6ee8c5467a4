#include "game/mechanics/LvBlade.h"

#include "engine/Engine.h"
#include "game/feedback/Feedback.h"

namespace pf {

void LvBlade::onContactBegin(const Contact& c) {
  LevelRules::eachRowMet<Cut>(c, [&](const Cut& row, LevelRules& level) {
    // The first one sounds (the first kill, the first stone); later ones only count.
    if (row.cry && !*row.flag) sound(row.cry);
    *row.flag = true;
    if (row.spot) *row.spot = c.otherObject->position();
    if (row.pinDownAfter != kNever) pinDown(c.otherObject, row.pinDownAfter);
    if (row.bladeGoesAfter != kNever) engine().destroy(gameObject(), row.bladeGoesAfter);
    if (row.tellsLevel) level.react(Reaction::Blade, c, *this);
    return true;
  });
}

PF_COMPONENT(LvBlade);

}  // namespace pf
