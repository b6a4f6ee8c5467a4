#pragma once
// The villain's striking zone: the slim hero walking into it is caught.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class VillanAttack : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<VillanAttack>& d) {}
};

}  // namespace pf
