#pragma once
// The tutorial's pointing hand: it presses a pin's ring and draws it out the
// way the pin slides, then glides back and shows it again, so a first-time
// player sees where to touch and what the touch does.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class HandHint : public Component {
 public:
  Vec2 drag{80, 0};    // how far the pull carries the hand, canvas units
  float period = 1.6f;  // seconds per gesture
  float press = 0.9f;   // the hand's scale while it presses the ring

  void onStart() override;
  void update() override;
  static void describe(Describe<HandHint>& d);

 private:
  Vec3 rest_;
  Vec2 restScale_{1, 1};
  double phase_ = 0;
};

}  // namespace pf
