#pragma once
// A stone made from lava. Water that reaches it hisses away in a puff of
// smoke; a character that touches it passes through every stone.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class StoneController : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  static void describe(Describe<StoneController>& d) {}
};

}  // namespace pf
