#pragma once
// A number that jumps when it changes: the balance as each coin lands.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Bump : public Component {
 public:
  float amount = 0.22f;    // the jump, as a fraction of the size
  float duration = 0.18f;  // seconds back to rest

  void Play();
  void onCreate() override;
  void update() override;
  static void describe(Describe<Bump>& d);

 private:
  Vec2 rest_{1, 1};
  double at_ = -1;
  bool playing_ = false;
};

}  // namespace pf
