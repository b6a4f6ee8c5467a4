#pragma once
// What every sheep level script shares: its cast found by tag when the level
// starts, the animation calls that pick the loop and time scale from the
// track, walks and moves, the clear sequence (LevelClear, then watClear
// 0.3 s later) and the fail sequence (Failedwait, then LevelFailed 1 s
// later) with their per-level variants, the sheep blocks of an every-frame
// step, and the line that keeps a level from being left failed with no
// ending. See README.md beside the level folders.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Registry.h"
#include "game/feedback/SoundManager.h"
#include "game/levels/LevelScript.h"
#include "game/levels/sheep/SheepCast.h"

namespace pf {

class SheepLevel;

// A character of the level, found by its tag when the level starts.
class Role : public Actor {
 public:
  // `field` is the level's own name for it ("sheep", "Smallsheep"), used
  // when the scene lacks it.
  Role(SheepLevel* owner, Character who, const char* field);
  Role(const Role&) = delete;
  Role& operator=(const Role&) = delete;
  const Character who;
  const char* const field;
  // The loop flag of the last clip this level gave it (the level's loop
  // field, `bigsheeploop`, `animbool2`, ...); nothing reads it.
  bool loop = true;
};

// The steps of a clear sequence, in the words of the levels.
enum class ClearStep {
  SmallBleat,     // SoundManager.PlaySmallSheepClip
  MixBleat,       // SoundManager.PlayMixSheepClip
  BigJump,        // the big sheep's "5-jumping sheep"
  SmallJump,      // the small sheep's "3-jumping happy"
  Hearts,         // hartparticals on
  Positive,       // SoundManager.OnPositive
  Haptic,         // VibrationManager.OnTrueandFalse
  FrameGlow,      // the GameManager object's first child on
  WatClear,       // after 0.3 s, watClear
  LogClear,       // the debug line "clear"
  ControllerNow,  // GameManager.OnLevelClear at once
};

using SoundCall = void (SoundManager::*)();

class SheepLevel : public LevelScript {
 public:
  ObjRef FailedAnim;
  ObjRef hartparticals;
  ObjRef Exp;

  // `level` is the build index the script belongs to (kDogLv3 for the dog's
  // own script of level 3, which is not the level's rules).
  explicit SheepLevel(int level);
  int level() const { return level_; }
  // The sheep level script of the running scene.
  static SheepLevel* scene();

  // --- the endings
  // The clear sequence: this level's variant of the steps.
  virtual void LevelClear();
  void watClear();
  // The fail sequence: the failed animation and the lose sound now, the
  // failed popup 1 s later (this level's variant).
  virtual void Failedwait();
  void LevelFailed();
  void Expwait();

  // Plays a clip on one character (the level's animation methods are one
  // line each over this): the track picks the loop flag and the time scale
  // by the table of SheepCast.cpp. A clip the rig lacks logs one error and
  // leaves the current clip playing.
  void behave(Role& r, int track, const std::string& clip);
  // The role of that character, if the level has one.
  Role* role(Character who) const;

  void onCreate() override;
  void update() override;
  void fixedUpdate() override;

 protected:
  // The level's every-frame step and every-physics-step step.
  virtual void everyFrame() {}
  virtual void everyPhysicsStep() {}

  // Level start: the class's statics and every guard back to false, the
  // failed animation, hearts and explosion off, every role found by tag.
  void startSheep();

  // --- endings, pieces of them and their timing
  // Steps of a clear sequence, in this order (every-frame steps that do
  // part of the clear themselves use it too).
  void runClear(const std::vector<ClearStep>& steps);
  // Failedwait after `seconds`; it counts as the level's fail sequence
  // having begun.
  void failAfter(double seconds = 1);
  bool failBegun() const { return failBegun_; }
  static bool cleared();
  static bool failed();
  static bool ended() { return cleared() || failed(); }
  // Not cleared and no outcome yet: a pin rule may already have marked the
  // level failed while what dooms the sheep is still on its way.
  static bool undecided();
  void bleat(const Role& r);
  // Turns a character to face +x (`right`) or -x at the size the scene gives
  // it: where a rule sets a scale outright (0.6, -0.8), that number belonged
  // to other art and only its sign is kept.
  static void face(const Role& r, bool right);
  // Liquid lava has reached a character (the level's answer to
  // Reaction::Burn, where its story has lava kill): if the contact is with
  // `who`, `when` holds, the flag is not yet set and the level undecided,
  // the flag, the death clip, the first marker and a bleat. True then.
  bool burnt(const Contact& c, Role& who, LevelStatic& flag, bool when = true);
  // Lets a character through the stones the lava has left, where its goal
  // lies under them; stones made later are let through by the next call
  // (levels call it every frame).
  static void throughStones(const Role& r);

  // --- movement, one step a call (a frame, or a physics step inside
  // everyPhysicsStep): true once there
  // Along the walker's own x; each step writes the "Walk Here..." line
  // unless `quiet`.
  bool walk(const Role& who, GameObject* to, float speed, bool right, bool quiet = false);
  // The line a walk step writes, for a level that notes a step it leaves to
  // a delayed call (level 25's dog).
  void walkLine() const;
  bool moveTo(GameObject* who, Vec3 target, float speed);
  // A mover has arrived when it stands exactly on its target (squared
  // distance below 1e-10); a missing one has not.
  static bool at(GameObject* who, GameObject* target);
  // The object's gravity scale, where it still has a rigid body.
  static void setGravity(GameObject* who, float scale);
  // The duration of the step being run.
  float stepTime() const;

  // --- blocks
  // a. Death reaction, once when `when` holds: the victim's death clip, its
  // bleat, its marker (child 0 or 1), isLevelFailed unless `fail` is false,
  // Failedwait after `failDelay`.
  struct Death {
    Role* victim = nullptr;
    size_t marker = 0;
    bool fail = true;
    bool bleat = true;
    double failDelay = 1;
  };
  bool deathReaction(Once& guard, bool when, const Death& d);

  // b. Threat walk and strike, every frame while its condition holds: the
  // threat walks to `to`; on arrival, once, its attack clip, the victim's
  // death clip and marker, the sounds, isLevelFailed when `failOnArrival`,
  // Failedwait after 1 s and `idle` after `idleDelay`; in the first frame,
  // once, isLevelFailed when `failAtStart`, the walk clip and `startSounds`.
  // A victim that dies a moment after the blow (`victimDies`, after
  // `victimDelay`) takes the place of the victim's clip and Failedwait: that
  // step of the level plays the death and schedules the fail sequence.
  // `throughVictim` lets the threat walk through its victim's body, so a
  // victim standing short of the target cannot hold it off.
  struct Strike {
    Role* threat = nullptr;
    GameObject* to = nullptr;
    bool right = false;
    float speed = 1;
    TrackClip walkClip;
    TrackClip attackClip;
    Role* victim = nullptr;
    size_t marker = 0;
    std::vector<SoundCall> sounds;
    std::function<void()> idle;
    double idleDelay = 1;
    bool failAtStart = false;
    bool failOnArrival = false;
    std::vector<SoundCall> startSounds;
    std::function<void()> victimDies;
    double victimDelay = 0;
    bool throughVictim = false;
  };
  void threatWalk(const Strike& s, Once& arrived, Once& begun);

  // c. Threat death, once when `when` holds: `Exp` on at `at`, the death
  // clip (or the drawing hidden), the sounds, the marker, the threat
  // destroyed after `destroyAfter`, Expwait after 1 s.
  struct ThreatDeath {
    Role* threat = nullptr;
    Vec3 at;
    bool hide = false;  // hides its drawing instead of a death clip
    std::vector<SoundCall> sounds;
    size_t marker = 0;
    double destroyAfter = 1;
  };
  bool threatDeath(Once& guard, bool when, const ThreatDeath& d);

  // d. Goal walk, every frame while the clear condition holds and the level
  // has not ended: the sheep walks to `to`; on arrival, once `ready` holds,
  // the clear is announced and LevelClear runs; in the first frame, once,
  // its running clip and (unless `bleat` is false) a bleat, or the bleat
  // and then the clip where `bleatFirst`.
  enum class Announce {
    OnArrival,   // isLevelClear and LevelClear on arrival
    FirstFrame,  // isLevelClear in the first frame, LevelClear on arrival
    Controller,  // LevelClear on arrival; the controller sets isLevelClear
  };
  struct GoalWalk {
    Role* walker = nullptr;
    GameObject* to = nullptr;
    bool right = true;
    float speed = 1;
    bool bleat = true;
    Announce announce = Announce::OnArrival;
    bool quiet = false;
    bool bleatFirst = false;
    bool ready = true;  // what the clear also waits for at the end of the walk
  };
  void goalWalk(const GoalWalk& g, Once& arrived, Once& begun);

  // e. Direct clear, once when `when` holds and the level has not ended:
  // isLevelClear (unless `setFlag` is false) and LevelClear, now or after
  // `delay`.
  bool directClear(Once& guard, bool when, double delay = 0, bool setFlag = true);

  // The no-dead-level line. A pin rule or a collider has marked the level
  // failed in a case (`when`) to which nothing of the level answers with a
  // fail sequence: once, the victim's death clip, bleat and marker (when
  // there is a living victim), and Failedwait 1 s later. Does nothing once
  // any fail sequence of the level has begun or an outcome is decided.
  // `grace` lets the level's own story answer first (lava still falling
  // toward its victim): the line waits until the level has stood failed
  // that many seconds.
  bool noDeadLevel(bool when, Role* victim = nullptr, size_t marker = 0, double grace = 0);

  // A step that waits on conditions which may come together in any order
  // (the last landing, the threat gone, the lava cleared away): `act` runs
  // once (its guard), now if `ready` holds, otherwise in the first frame
  // from now on in which it does. Asking again while it waits changes
  // nothing.
  void waitFor(Once& guard, std::function<bool()> ready, std::function<void()> act);

  // --- for the pin rules (pinPulled)
  // The pulled pin's bubbling sound (SounBubble, SounBubblelava) after
  // `seconds`, on the pin itself.
  static void bubbleAfter(Component& pin, double seconds);
  static void lavaBubbleAfter(Component& pin, double seconds);
  // How many lava particles are left under "LavaParent".
  static size_t lavaCount();

  template <class D>
  static void describeCommon(D& d) {
    d.field("FailedAnim", &SheepLevel::FailedAnim)
        .field("hartparticals", &SheepLevel::hartparticals)
        .field("Exp", &SheepLevel::Exp)
        .check(&SheepLevel::checkCast);
  }
  // Every role's character is in the scene, with every clip of its
  // vocabulary on its track.
  void checkCast(const SceneCheck& scene, LoadContext& ctx) const;

 private:
  friend class Role;
  struct Waiting {
    Once* guard;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  void runWaiting();

  int level_;
  std::vector<Role*> roles_;
  std::vector<Waiting> waiting_;
  bool failBegun_ = false;
  bool inPhysicsStep_ = false;
  double failedSince_ = -1;  // game time the level was first seen failed
};

}  // namespace pf
