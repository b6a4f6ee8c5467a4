#pragma once
// A knife of the sheep family. It belongs to no level: what it does to the
// fox, the sheep or a stone it strikes is the running level's rule.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class KnifeLevel4 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<KnifeLevel4>& d) {}
};

}  // namespace pf
