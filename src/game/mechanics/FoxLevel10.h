#pragma once
// The fox's own collider script in the sheep family. What it does to a bomb
// or a lamb it meets is the running level's rule.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class FoxLevel10 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<FoxLevel10>& d) {}
};

}  // namespace pf
