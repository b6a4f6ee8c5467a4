/*
 * Applies the running level's `Landing` rows to whatever touches the base; a tag with two rows
 * gets both, in declared order.
 */
#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv1Base::onContactBegin(const Contact& c) {
  LevelRules::eachRowMet<Landing>(c, [&](const Landing& row, LevelRules& level) {
    *row.base = true;
    if (row.tellsLevel) level.react(Reaction::Landing, c, *this);
    if (row.pinDownAfter != kNever) pinDown(c.otherObject, row.pinDownAfter);
    return true;
  });
}

PF_COMPONENT(Lv1Base);

}  // namespace pf
