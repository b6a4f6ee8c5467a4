/*
 * Finds one object per character tag at level start and lets it pass through the water.
 */
#include "game/mechanics/WaterLevel6.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/mechanics/Contacts.h"

namespace pf {

void WaterLevel6::onStart() {
  GameObject* water = engine().find("WaterParent");
  const std::pair<const char*, ObjRef*> cast[] = {
      {"Villan", &Villan}, {"Rumo", &Rumo}, {"Lanko", &Lanko}, {"Dog", &Dog}, {"Croco", &Croco}};
  for (auto& [tag, field] : cast) {
    GameObject* o = engine().findWithTag(tag);
    // A character that is absent or has no collider is skipped and its field stays unset.
    if (!o || !o->getComponent<Collider2D>()) continue;
    *field = ObjRef(o);
    if (water) passThroughChildren(o, "WaterParent");
  }
}

PF_COMPONENT(WaterLevel6);

}  // namespace pf
