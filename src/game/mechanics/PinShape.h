#pragma once
// Sizes a pin from one length: the bar's collider and sprite (a sheep pin's
// blocking box sits on the pin object), the handle at the bar's pulling end,
// and the pin's own tap collider around the handle.
// The bar slides out along the pin's -x axis, so the handle sits at -x.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class PinShape : public Component {
 public:
  float length = 3.f;
  float thickness = 0.16f;

  void onCreate() override;
  static void describe(Describe<PinShape>& d);
};

}  // namespace pf
