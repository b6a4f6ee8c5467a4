#pragma once
// The one seedable random source of a run. Every random decision of the game
// draws from here, so a run is reproducible from its seed.
#include <cstdint>

namespace pf {

class Random {
 public:
  static void seed(uint64_t s);
  // A whole number in [lo, hi); returns lo when the range is empty.
  static int range(int lo, int hiExclusive);
  // A float in [lo, hi].
  static float range(float lo, float hi);
  static uint64_t next();

 private:
  static uint64_t state_;
};

}  // namespace pf
