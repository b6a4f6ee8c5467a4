#pragma once
// The veil over a scene that has just been loaded: it clears within the
// first quarter second, so one scene gives way to the next through a short
// dip instead of a hard cut. Before a load the game can see coming (the next
// level after a payout) Out() draws it over the old scene first.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class SceneFade : public Component {
 public:
  float inTime = 0.25f;   // seconds for the veil to clear
  float outTime = 0.25f;  // seconds to draw it again

  void Out();
  void onStart() override;
  void update() override;
  static void describe(Describe<SceneFade>& d);

 private:
  double begun_ = 0;
  float alpha_ = 1;
  bool out_ = false, running_ = false;
};

}  // namespace pf
