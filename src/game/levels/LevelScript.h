#pragma once
// What every level script of both families is made of.
//
// A level's every-frame step is an ordered list of blocks, each with its own
// condition and its own one-shot guards: a death reaction, a threat that
// walks and strikes, a threat's death, a goal walk, a direct clear. The
// blocks below take what varies per level as arguments, so a level script
// reads as that list; the family bases (`HeroLevel`, the sheep level base)
// add the clear and fail sequences and the way their cast plays clips.
// See README.md beside this file.
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/Math.h"
#include "engine/Traced.h"
#include "game/mechanics/LevelRules.h"

namespace pf {

class LevelScript;

// A one-shot guard: unset at level start, set in the same step as the action
// it guards, never cleared during the level.
class Once {
 public:
  explicit Once(LevelScript* owner);
  Once(const Once&) = delete;
  Once& operator=(const Once&) = delete;
  operator bool() const { return done_; }  // NOLINT: reads like the plain guard it stands for
  Once& operator=(bool v) {
    done_ = v;
    return *this;
  }
  // True the first time only; the guarded action runs now.
  bool take() {
    if (done_) return false;
    done_ = true;
    return true;
  }

 private:
  friend class LevelScript;
  bool done_ = false;
};

// A character of the level: its object and its skeletal animation, looked up
// when the level starts. Its first child marks a hit (the hero family's hit
// marker, the sheep family's first death marker); sheep also have a second.
struct Actor {
  ObjRef obj;
  Ref<SkeletonAnimation> anim;

  // The active object of that name (the hero family's lookups).
  static Actor named(const std::string& name);
  // The first active object carrying that tag (the sheep family's lookups).
  static Actor tagged(const std::string& tag);

  GameObject* get() const { return obj.get(); }
  GameObject* operator->() const { return obj.get(); }
  explicit operator bool() const { return obj.exists(); }
  // Its first child is on: it has already been hit.
  bool hit() const;
  // It exists and has not been hit.
  bool alive() const { return obj.exists() && !hit(); }
  // Switches on its death or hit marker (child 0 or 1).
  void mark(size_t child = 0) const;
};

// Where a walk goes: along the walker's own x axis until its world x reaches
// the target's world x.
struct Walk {
  GameObject* who = nullptr;
  GameObject* to = nullptr;
  float speed = 1.5f;
  bool right = false;
};

class LevelScript : public LevelRules {
 public:
  // The level script of the running scene, if any.
  static LevelScript* current() { return dynamic_cast<LevelScript*>(LevelRules::current()); }

 protected:
  // Level start: every level static of class `cls` back to false and every
  // guard of this script unset.
  void startLevel(const char* cls);

  // --- the game flags, as the blocks test them
  static bool cleared();  // isLevelClear
  static bool failed();   // isLevelFailed
  static bool ended() { return cleared() || failed(); }
  static void fail();                // sets isLevelFailed
  static void announceClear();       // sets isLevelClear

  // --- movement
  // Which way a walk goes along the walker's own x axis.
  static constexpr bool kRight = true, kLeft = false;
  // One walk step toward the target's x; true once the walker's x is at or
  // past it, and then no step is made. A missing walker or target has arrived.
  static bool walkStep(const Walk& w, float dt);
  // One straight step toward `target`, of length speed * dt; within one step
  // (or none) the mover is put exactly on it. True once it is there.
  static bool moveToward(GameObject* mover, Vec3 target, float speed, float dt);

  // --- blocks
  // A guarded block (death reaction, threat death, direct clear): runs `act`
  // once, the first frame `when` holds. True in that frame.
  template <class F>
  static bool once(Once& guard, bool when, F&& act) {
    if (!when || guard) return false;
    guard = true;
    std::forward<F>(act)();
    return true;
  }
  // A walk block (threat walk and strike, goal walk), every frame while its
  // condition holds: one walk step, then on arrival `arrive` once (guard
  // `arrived`); then, in the first frame, `begin` once (guard `begun`).
  template <class A, class B>
  static void walkBlock(const Walk& w, float dt, Once& arrived, A&& arrive, Once& begun, B&& begin) {
    if (walkStep(w, dt) && arrived.take()) std::forward<A>(arrive)();
    if (begun.take()) std::forward<B>(begin)();
  }
  // A threat walk and strike: as walkBlock, but a threat that is gone (or
  // was never there) neither walks nor strikes.
  template <class S, class B>
  static void threatWalk(const Walk& w, float dt, Once& arrived, S&& strike, Once& begun, B&& begin) {
    if (w.who && walkStep(w, dt) && arrived.take()) std::forward<S>(strike)();
    if (begun.take()) std::forward<B>(begin)();
  }

  // --- scene helpers
  // Takes a character's collider (or rigid body) away, `delay` s from now.
  static void dropCollider(const ObjRef& who, double delay = 0);
  static void dropBody(const ObjRef& who, double delay = 0);
  // Both, the collider first: nothing stops or pushes the character any more.
  static void dropPhysics(const ObjRef& who, double delay = 0) {
    dropCollider(who, delay);
    dropBody(who, delay);
  }
  // True while "LavaParent" still holds lava particles.
  static bool lavaLeft();
  // Switches an effect on at a world position.
  static void showAt(const ObjRef& effect, Vec3 where);
  static void hide(const ObjRef& effect) {
    if (effect) effect->setActive(false);
  }

 private:
  friend class Once;
  std::vector<Once*> guards_;
};

}  // namespace pf
