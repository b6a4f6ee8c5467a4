#pragma once
// A blade or spike: it kills the character its level names, and in the
// stone levels a stone landing on it is the way through.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class LvBlade : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<LvBlade>& d) {}
};

}  // namespace pf
