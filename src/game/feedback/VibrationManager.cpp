/*
 * Each named moment sends one haptic kind through pulse, which reads the stored switch on every
 * call; any value but 1 keeps it silent, and SoundManager's first-run defaults write that 1.
 */
#include "game/feedback/VibrationManager.h"

#include "engine/Engine.h"

namespace pf {

namespace {
void pulse(HapticKind k) {
  if (engine().prefs().getInt("Haptic") == 1) engine().haptics().request(k);
}
}  // namespace

VibrationManager* VibrationManager::scene() { return engine().findObjectOfType<VibrationManager>(); }

void VibrationManager::OnSuccess() { pulse(HapticKind::Success); }
void VibrationManager::OnFailed() { pulse(HapticKind::Failure); }
void VibrationManager::OnTrueandFalse() { pulse(HapticKind::Soft); }
void VibrationManager::OnButton() { pulse(HapticKind::Selection); }

PF_COMPONENT(VibrationManager);

}  // namespace pf
