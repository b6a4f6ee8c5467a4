/*
 * Maps the exact names PinParent1 to PinParent5 to 1 to 5, others to 0.
 */
#include "game/mechanics/LevelRules.h"

namespace pf {

int pinNumber(const std::string& pinName) {
  static const char* kNames[] = {"PinParent1", "PinParent2", "PinParent3", "PinParent4", "PinParent5"};
  for (int i = 0; i < 5; ++i)
    if (pinName == kNames[i]) return i + 1;
  return 0;
}

}  // namespace pf
