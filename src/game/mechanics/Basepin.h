#pragma once
// The pin base of the ninth sheep level: the biting plant landing on it is
// reported to the running level, which then lets the plant shoot.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Basepin : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<Basepin>& d) {}
};

}  // namespace pf
