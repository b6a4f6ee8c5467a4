#include "game/mechanics/HeroPinRules.h"

#include "engine/Engine.h"
#include "game/levels/hero/Lv1.h"
#include "game/mechanics/TapPin.h"

namespace pf {

namespace {
// Level 1: the tutorial pin also puts the help overlay away.
void level1(const std::string& pin, TapPin&) {
  if (pin != "PinParent1") return;
  Lv1::pin1 = true;
  GameObject* help = engine().find("CanvasHelp");
  GameObject* hand = engine().find("Hand");
  if (help && hand) {
    help->setActive(false);
    hand->setActive(false);
  }
}
}  // namespace

void HeroPinRules::apply(int level, const std::string& pinName, TapPin& pin) {
  switch (level) {
    case 1: level1(pinName, pin); break;
    default: break;
  }
}

}  // namespace pf
