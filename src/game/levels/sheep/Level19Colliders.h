#pragma once
// The collider scripts of level 19: its ground, the snake, and the bomb
// (also the bomb of level 20).
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

// The ground: the living snake lands on it; the lamb that lands on it stays.
class BaseLevel19 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BaseLevel19>& d) {}
};

// The snake kills the dog it falls on.
class SnakeLevel19 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  void SnakeIdeal();
  static void describe(Describe<SnakeLevel19>& d) {}
};

// The bomb of levels 19 and 20: what it blows up is the running level's
// rule.
class BombLevel19 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  // It goes off on what it met: that passes through it, `spot` takes where
  // it was, it is gone and the blast sounds. False when it already has.
  bool goesOff(const Contact& c, Vec3& spot);
  static void describe(Describe<BombLevel19>& d) {}
};

}  // namespace pf
