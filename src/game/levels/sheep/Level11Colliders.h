#pragma once
// The collider scripts of level 11: its base in the pit, and the snow man
// (also the snow man of level 12).
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Role;
class SheepLevel;

// The pit's floor: it tells the level when the snow man, or the big sheep,
// has landed on it. Its sensor above the floor still feels a landing on
// stones that cover it.
class BaseLevel11 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel11>& d) {}
};

// The snow man of levels 11 and 12. When the big sheep walks into it, the
// running level plays the blow (its own Behaveman and BigSheepDie). Its
// sensor over its hat feels lava coming: the level melts it before the lava
// lands, so none splashes off it.
class ShowManLevel11 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  static void describe(Describe<ShowManLevel11>& d) {}
};

// Lava has reached the snow man (levels 11 and 12): it hisses, steams,
// falls apart and runs off as water, which cools the lava around it into
// stone; it is gone 0.8 s later, and meanwhile lets the lava and the water
// through.
void meltSnowMan(SheepLevel& level, Role& man);

}  // namespace pf
