#pragma once
// Asks, whenever its object is enabled, for the draw layer whose name is the
// empty text and would move the object onto it. No layer has an empty name,
// so the request is refused and the object keeps the layer it has.
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class LayerController : public Component {
 public:
  // The draw depth (z) of a named layer of the game's scenes; none for an
  // unknown name.
  static std::optional<float> layerDepth(const std::string& name);

  void onEnable() override;
  static void describe(Describe<LayerController>&) {}
};

}  // namespace pf
