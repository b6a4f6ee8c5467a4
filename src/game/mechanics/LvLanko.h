#pragma once
// On the slim hero: the stout hero and the dog never push him, they pass
// through him instead.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class LvLanko : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<LvLanko>& d) {}
};

}  // namespace pf
