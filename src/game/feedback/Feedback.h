#pragma once
// Sound and haptic calls on the scene's one SoundManager and VibrationManager,
// found at the moment of each call.
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationManager.h"

namespace pf {

inline void sound(void (SoundManager::*method)()) {
  if (auto* s = SoundManager::scene()) (s->*method)();
}

inline void haptic(void (VibrationManager::*method)()) {
  if (auto* v = VibrationManager::scene()) (v->*method)();
}

}  // namespace pf
