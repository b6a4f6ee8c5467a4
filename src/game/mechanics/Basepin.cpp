#include "game/mechanics/Basepin.h"

#include <cstring>

#include "engine/Traced.h"

namespace pf {

namespace {
// The sheep level class owns the flag; it is reached through the registry of
// level statics so this pin does not depend on the level's header.
LevelStatic* shootFlag() {
  for (LevelStatic* s : LevelStatic::all())
    if (std::strcmp(s->cls(), "Level9") == 0 && std::strcmp(s->name(), "ishootbullet") == 0) return s;
  return nullptr;
}
}  // namespace

void Basepin::onContactBegin(const Contact& c) {
  if (c.otherTag() != "Plant") return;
  if (LevelStatic* f = shootFlag()) *f = true;
}

PF_COMPONENT(Basepin);

}  // namespace pf
