#pragma once
// A blade or spike: it kills the character its level names, and in the
// stone levels a stone landing on it is the way through.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"
#include "game/feedback/SoundManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

// One thing that touching a level's blade does.
struct Cut {
  static constexpr Reaction kind = Reaction::Blade;
  const char* tag;
  LevelStatic* flag;
  void (SoundManager::*cry)() = nullptr;  // played when the flag is first set
  Vec3* spot = nullptr;                   // the level's pos, where it has one to mark
  double pinDownAfter = 0;                // kNever: the one touching keeps its physics
  double bladeGoesAfter = kNever;
  bool tellsLevel = false;                // the level's react() adds its own part
};

// A stone landing on the blade, the way through in the stone levels: the
// first one clanks, every one sets `base` and asks the level (react) to light
// its stars again.
inline Cut stoneOnBlade(LevelStatic& base) {
  return {.tag = "Stone", .flag = &base, .cry = &SoundManager::OnStoneHit, .pinDownAfter = kNever, .tellsLevel = true};
}

class LvBlade : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<LvBlade>& d) {}
};

}  // namespace pf
