#pragma once
// The gentle breathing of the clear popup's video button, drawing the eye to
// the bigger reward. Stopped once the reward has been paid.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class ButtonPulse : public Component {
 public:
  float amount = 0.06f;  // the swell, as a fraction of the resting size
  float period = 0.9f;   // seconds per breath

  // Freezes the button at its resting size.
  void Stop();
  bool playing() const { return enabled; }

  void onStart() override;
  void update() override;
  static void describe(Describe<ButtonPulse>& d);

 private:
  Vec2 rest_{1, 1};
  double phase_ = 0;
  bool restKnown_ = false;
};

}  // namespace pf
