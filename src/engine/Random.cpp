/*
 * Steps one shared 64-bit state, so each draw depends on the seed and on how many draws came
 * before. An empty range returns lo without drawing.
 */
#include "engine/Random.h"

namespace pf {

uint64_t Random::state_ = 0x9E3779B97F4A7C15ull;

void Random::seed(uint64_t s) { state_ = s * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

// splitmix64: tiny, fast and the same on every platform (std distributions are not).
uint64_t Random::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // From -2147483648 to 2147483647 the span is 4294967295, too large for an int.
  uint64_t span = uint64_t(int64_t(hiExclusive) - lo);
  return int(int64_t(lo) + int64_t(next() % span));
}

float Random::range(float lo, float hi) {
  if (hi <= lo) return lo;
  double u = double(next() >> 11) / double((1ull << 53) - 1);  // [0, 1]
  return float(lo + (hi - lo) * u);
}

}  // namespace pf
