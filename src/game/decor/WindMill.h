#pragma once
// Turns a windmill's sails.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class WindMill : public Component {
 public:
  bool DirectRight = true;  // false turns the other way
  float speed = 40;         // degrees a second; positive is counter-clockwise

  void onStart() override;
  void update() override;
  static void describe(Describe<WindMill>& d);
};

}  // namespace pf
