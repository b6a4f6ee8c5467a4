#pragma once
// What level 11 brings to the snow man's levels (11 and 12): their shared
// base with the snow man's blow and its melting, the snow man's script, and
// level 11's base in the pit.
#include "engine/Object.h"
#include "engine/Registry.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

// What levels 11 and 12 share: the snow man, its blow when the big sheep
// walks into it (the row of ShowManLevel11) and its end in the lava.
class SnowManLevel : public SheepLevel {
 public:
  Role SnowMan{this, Character::SnowMan, "SnowMan"};
  Once melted{this};

  void Behaveman(int AnimIndex, const std::string& ClipName) { behave(SnowMan, AnimIndex, ClipName); }
  void idealMan() { Behaveman(5, "ideal"); }
  virtual void BigSheepDie() = 0;

 protected:
  // Level 11 shows the blow before the roar, level 12 the roar first.
  SnowManLevel(int level, bool roarFirst) : SheepLevel(level), roarFirst_(roarFirst) {}
  // The snow man's blow on the big sheep, or lava reaching the snow man:
  // true when the report was one of these.
  bool snowManReacts(Reaction what, const Contact& c, Component& source);

 private:
  bool roarFirst_;
};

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
