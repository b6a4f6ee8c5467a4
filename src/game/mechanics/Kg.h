#pragma once
// A falling weight. It crushes the character its level names, or, in level
// 10, frees Lanko to walk.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Kg : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<Kg>& d) {}
};

}  // namespace pf
