#pragma once
// The player's sound, music and haptic switches, as the home screen's
// settings and a level's pause panel show them. A switch is a stored integer
// that is on only at exactly 1.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf::switches {

// Stores 1 unless the key reads 1, then 0: any other stored value becomes on.
void toggle(const char* key);
// Shows `on` or `off` on the button's own image, as the key reads.
void show(const ObjRef& button, const char* key, const SpriteName& on, const SpriteName& off);
// The music carrier's volume from "Music": 0.5 when on, else silent.
void applyMusicVolume();

}  // namespace pf::switches
