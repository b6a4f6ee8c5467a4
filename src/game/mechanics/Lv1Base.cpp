#include "game/mechanics/Lv1Base.h"

namespace pf {

void Lv1Base::onContactBegin(const Contact& c) {
  LevelRules* level = LevelRules::current();
  if (!level) return;
  const std::string& tag = c.otherTag();
  for (const Landing& row : level->rows<Landing>()) {
    if (tag != row.tag) continue;
    *row.base = true;
    if (row.tellsLevel) level->react(Reaction::Landing, c, *this);
    if (row.pinDownAfter != kNever) pinDown(c.otherObject, row.pinDownAfter);
  }
}

PF_COMPONENT(Lv1Base);

}  // namespace pf
