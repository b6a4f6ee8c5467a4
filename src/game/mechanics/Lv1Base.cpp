#include "game/mechanics/Lv1Base.h"

#include "engine/Engine.h"
#include "game/levels/hero/Lv1.h"

namespace pf {

void Lv1Base::onContactBegin(const Contact& c) {
  const std::string& tag = c.otherTag();
  switch (engine().sceneIndex()) {
    case 1:
      if (tag == "Lanko") Lv1::LankoBase = true;
      break;
    default: break;
  }
}

PF_COMPONENT(Lv1Base);

}  // namespace pf
