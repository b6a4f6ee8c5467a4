#pragma once
// What every hero-pair level script shares: the scene-assigned effect
// objects, the clear sequence (LevelClear, then watClear 0.3 s later), the
// fail sequence (Failedwait, then LevelFailed 1 s later) and the walk step.
// Each level adds its statics, characters and every-frame blocks.
#include <string>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"
#include "game/levels/LevelScript.h"

namespace pf {

class HeroLevel : public LevelScript {
 public:
  ObjRef FailedAnim;
  ObjRef StarParticals;
  ObjRef Exp;
  ObjRef Target;
  ObjRef Target2;

  void LevelClear();
  void watClear();
  void Failedwait();
  void LevelFailed();

  virtual void BehaveRumo(const std::string& Name, bool lp, float tm) = 0;
  virtual void BehaveLanko(const std::string& Name, bool lp, float tm) = 0;

  // The level script of the running scene, if it is a hero-pair level.
  static HeroLevel* scene();

 protected:
  // Levels 1, 6 and 27 light their stars when the clear begins.
  virtual bool starsAtClear() const { return false; }

  // One clip on track 0: the skin turns "black" first when `dead`.
  static void play(SkeletonAnimation* a, const std::string& clip, bool lp, float tm, bool dead);
  static SkeletonAnimation* animOf(GameObject* o);
  // One walk step along the walker's own x axis; true once it has reached
  // or passed the target's x (then no step is made).
  static bool walkStep(GameObject* walker, GameObject* target, float speed, bool right);
  // Switches off the scene-assigned effects a level has (level start).
  void hideEffects();

  // A character's hit marker is its first child, off until it is hit.
  static bool isHit(const ObjRef& who);
  static void showHit(const ObjRef& who);

  template <class D>
  static void describeCommon(D& d) {
    d.field("FailedAnim", &HeroLevel::FailedAnim)
        .field("StarParticals", &HeroLevel::StarParticals)
        .field("Exp", &HeroLevel::Exp)
        .field("Target", &HeroLevel::Target)
        .field("Target2", &HeroLevel::Target2);
  }
};

}  // namespace pf
