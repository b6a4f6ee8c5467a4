#pragma once
// The per-level rules that run when a hero-pair pin is pulled: which level
// statics the pin sets, whether it fails the level at once, and which
// bubbling sounds it schedules on itself.
#include <string>

namespace pf {

class TapPin;

class HeroPinRules {
 public:
  static void apply(int level, const std::string& pinName, TapPin& pin);
};

}  // namespace pf
