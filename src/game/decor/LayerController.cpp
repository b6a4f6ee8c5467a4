#include "game/decor/LayerController.h"

#include <map>

namespace pf {

std::optional<float> LayerController::layerDepth(const std::string& name) {
  // The depths the level scenes draw at: scenery, characters, pins, effects.
  static const std::map<std::string, float> kLayers{
      {"Background", -10}, {"Default", 0}, {"Characters", 1}, {"Pins", 2}, {"Effects", 5}};
  auto it = kLayers.find(name);
  if (it == kLayers.end()) return std::nullopt;
  return it->second;
}

void LayerController::onEnable() {
  std::optional<float> z = layerDepth("");
  if (!z) return;  // refused: the object stays where it is drawn
  GameObject* o = gameObject();
  Vec3 p = o->localPosition();
  o->setLocalPosition({p.x, p.y, *z});
}

PF_COMPONENT(LayerController);

}  // namespace pf
