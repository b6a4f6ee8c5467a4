#pragma once
// The ground or platform a character comes to rest on. What a landing means
// depends on the level and on who landed.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Lv1Base : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<Lv1Base>& d) {}
};

}  // namespace pf
