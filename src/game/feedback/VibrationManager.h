#pragma once
// Haptic moments of the game, obeying the stored "Haptic" switch.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class VibrationManager : public Component {
 public:
  static VibrationManager* scene();
  void OnSuccess();
  void OnFailed();
  void OnTrueandFalse();
  void OnButton();
  static void describe(Describe<VibrationManager>& d) {}
};

}  // namespace pf
