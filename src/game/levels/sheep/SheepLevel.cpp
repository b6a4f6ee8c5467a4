/*
 * Drives a sheep level from its start to its ending. startSheep binds the registered roles to
 * scene objects and resets the shared state; after that each update notes when the level failed,
 * runs the level's own step and then the pending waits. The block methods are called again and
 * again from that step and rely on Once guards to act a single time. Their results end in one of
 * two timed chains: LevelClear, runClear and watClear, or failAfter, Failedwait and LevelFailed,
 * both handing over to GameManager. failBegun_ ties the blocks together by telling noDeadLevel
 * that a fail chain is already under way.
 */
#include "game/levels/sheep/SheepLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Trace.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"
#include "game/mechanics/Movepin.h"

namespace pf {

namespace {

using S = ClearStep;

// LevelClear of each level. Levels 1 and 2 end their own way and level 4's
// every-frame step does the rest before calling it.
std::vector<ClearStep> clearSteps(int level) {
  // The steps run in list order within one call; only WatClear puts work off. Steps for a
  // character the level lacks are skipped, so the default list also serves levels without a small
  // sheep.
  switch (level) {
    case 3: return {S::Positive, S::FrameGlow, S::WatClear};
    case 4: return {S::ControllerNow};
    case 5:
    case 7: return {S::MixBleat, S::BigJump, S::Positive, S::Haptic, S::FrameGlow, S::WatClear};
    case 8: return {S::SmallBleat, S::Hearts, S::Positive, S::Haptic, S::FrameGlow, S::WatClear};
    case 9:
    case 10:
      return {S::SmallJump, S::BigJump, S::SmallBleat, S::Hearts, S::Positive, S::Haptic, S::FrameGlow, S::WatClear};
    case 11:
      return {S::LogClear, S::SmallBleat, S::Hearts,    S::BigJump,  S::SmallJump,
              S::Positive, S::Haptic,     S::FrameGlow, S::WatClear};
    case 16:
      return {S::MixBleat, S::BigJump, S::SmallJump, S::Hearts, S::Positive, S::Haptic, S::FrameGlow, S::WatClear};
    default:
      return {S::SmallBleat, S::BigJump, S::SmallJump, S::Hearts, S::Positive, S::Haptic, S::FrameGlow, S::WatClear};
  }
}

// How each level's Failedwait differs from showing the failed animation,
// playing the lose sound and calling LevelFailed 1 s later.
struct FailVariant {
  bool onceOnly = false;           // nothing when the failed animation is already on
  bool soundWhenHidden = false;    // the lose sound only when it was off
  bool schedulesPopup = true;      // the trigger schedules LevelFailed itself
};

// On a second Failedwait, level 10 does nothing, while level 18 stays silent but schedules the
// popup again. For level 4 and the dog's script, Failedwait never schedules LevelFailed.
FailVariant failVariant(int level) {
  switch (level) {
    case 10: return {true, false, true};
    case 18: return {false, true, true};
    case 4:
    case kDogLv3: return {false, false, false};
    default: return {};
  }
}

}  // namespace

// The owner keeps a raw pointer, which is why a Role can't be copied and must live as long as its
// level. The owner's SheepLevel part must already be constructed, as it is when roles are members
// of a derived level.
Role::Role(SheepLevel* owner, Character c, const char* f) : who(c), field(f) { owner->roles_.push_back(this); }

SheepLevel::SheepLevel(int level) : level_(level) {}

// Null when the current rules are not a sheep level.
SheepLevel* SheepLevel::scene() { return dynamic_cast<SheepLevel*>(LevelRules::current()); }

void SheepLevel::onCreate() {
  // The dog's own script of level 3 runs beside the level's; only the
  // level's script answers for the level.
  if (level_ != kDogLv3) LevelRules::onCreate();
}

void SheepLevel::update() {
  inPhysicsStep_ = false;
  // Stamped before everyFrame so that noDeadLevel can measure its grace there. A failure marked
  // during everyFrame gets its stamp in the next update.
  if (failed() && failedSince_ < 0) failedSince_ = engine().time();
  everyFrame();
  runWaiting();
}

void SheepLevel::fixedUpdate() {
  // While this is set, stepTime returns the fixed step, so walk and moveTo keep their speed in
  // either kind of step.
  inPhysicsStep_ = true;
  everyPhysicsStep();
  inPhysicsStep_ = false;
}

float SheepLevel::stepTime() const { return inPhysicsStep_ ? engine().fixedDeltaTime() : engine().deltaTime(); }

bool SheepLevel::cleared() { return GameManager::isLevelClear; }
bool SheepLevel::failed() { return GameManager::isLevelFailed; }
bool SheepLevel::undecided() { return !cleared() && GameManager::outcome() == "none"; }

void SheepLevel::startSheep() {
  if (level_ != kDogLv3) startLevel(("Level" + std::to_string(level_)).c_str());
  else startLevel("");
  for (ObjRef* o : {&FailedAnim, &hartparticals, &Exp}) hide(*o);
  failBegun_ = false;
  failedSince_ = -1;
  // Waits left from before hold pointers to guards and must not fire into the new start.
  waiting_.clear();
  for (Role* r : roles_) {
    // Only the Actor part is replaced; `who` and `field` are const and stay as constructed.
    static_cast<Actor&>(*r) = Actor::tagged(tagOf(r->who));
    r->loop = true;
  }
}

// The first registered role wins if two share a character; null when there is none.
Role* SheepLevel::role(Character who) const {
  for (Role* r : roles_)
    if (r->who == who) return r;
  return nullptr;
}

// --- animation -------------------------------------------------------------------------

void SheepLevel::behave(Role& r, int track, const std::string& clip) {
  SkeletonAnimation* a = r.anim.get();
  if (!a) return;
  const Rig* rig = a->rigData();
  // Tested before clearTracks, since clearing first would leave the character with no clip at all.
  if (!rig || !rig->clips.count(clip)) {
    Log::error(a->gameObject()->name + ": no animation clip \"" + clip + "\"");
    return;
  }
  TrackRule rule;
  // A missing rule is logged but doesn't stop the clip: it loops at time scale 1, the TrackRule
  // defaults.
  if (!trackRule(r.who, level_, track, rule))
    Log::error(gameObject()->name + ": no animation rule for " + nameOf(r.who) + " in this level");
  r.loop = rule.loop;
  // Clips sit on different tracks, such as idle on 0 and death on 10 for the big sheep, so setting
  // the new one doesn't by itself replace the old.
  a->clearTracks();
  a->setAnimation(track, clip, rule.loop);
  if (!rule.keepScale) a->setTimeScale(rule.timeScale);
  if (rule.setsDefaultLoop) a->setLoop(rule.defaultLoop);
}

// Every character but the small sheep gets the mixed bleat, threats included, so callers decide
// whether a bleat fits.
void SheepLevel::bleat(const Role& r) {
  sound(r.who == Character::SmallSheep ? &SoundManager::PlaySmallSheepClip : &SoundManager::PlayMixSheepClip);
}

void SheepLevel::face(const Role& r, bool right) {
  if (!r) return;
  Vec2 s = r->localScale();
  // The absolute value makes repeated calls harmless: an x scale of -0.8 becomes 0.8 facing right
  // and -0.8 facing left, however often it is set. The y scale always ends up positive.
  r->setLocalScale({right ? std::abs(s.x) : -std::abs(s.x), std::abs(s.y)});
}

bool SheepLevel::burnt(const Contact& c, Role& who, LevelStatic& flag, bool when) {
  if (!when || flag || !undecided() || !who || c.otherObject != who.get()) return false;
  // Set before the effects, so further lava contacts do nothing. The fail sequence is not started
  // here; that is left to the caller.
  flag = true;
  TrackClip death = deathClip(who.who);
  if (*death.clip) behave(who, death.track, death.clip);
  who.mark(0);
  bleat(who);
  return true;
}

void SheepLevel::throughStones(const Role& r) {
  if (r) passThroughChildren(r.get(), "StoneParent");
}

// --- endings ---------------------------------------------------------------------------

void SheepLevel::runClear(const std::vector<ClearStep>& steps) {
  for (ClearStep s : steps) {
    switch (s) {
      case S::SmallBleat: sound(&SoundManager::PlaySmallSheepClip); break;
      case S::MixBleat: sound(&SoundManager::PlayMixSheepClip); break;
      case S::BigJump:
      case S::SmallJump:
        // A level without this role, or whose role has no object, just skips the jump.
        if (Role* r = role(s == S::BigJump ? Character::BigSheep : Character::SmallSheep); r && r->obj) {
          TrackClip c = happyClip(r->who);
          behave(*r, c.track, c.clip);
        }
        break;
      case S::Hearts:
        if (hartparticals) hartparticals->setActive(true);
        break;
      case S::Positive: sound(&SoundManager::OnPositive); break;
      case S::Haptic: haptic(&VibrationManager::OnTrueandFalse); break;
      case S::FrameGlow:
        if (auto* gm = GameManager::scene())
          if (GameObject* first = gm->gameObject()->child(0)) first->setActive(true);
        break;
      case S::WatClear: after(0.3, &SheepLevel::watClear); break;
      case S::LogClear: Log::debug("clear"); break;
      case S::ControllerNow: watClear(); break;
    }
  }
}

void SheepLevel::LevelClear() { runClear(clearSteps(level_)); }

void SheepLevel::watClear() {
  if (auto* gm = GameManager::scene()) gm->OnLevelClear();
}

void SheepLevel::failAfter(double seconds) {
  // Set now and not when the timer fires, so noDeadLevel keeps quiet during the delay. Repeated
  // calls each schedule a Failedwait, which is why callers guard them.
  failBegun_ = true;
  after(seconds, &SheepLevel::Failedwait);
}

void SheepLevel::Failedwait() {
  failBegun_ = true;
  FailVariant v = failVariant(level_);
  // Read before the animation is switched on, because the sound choice below needs the earlier
  // state.
  bool shown = FailedAnim && FailedAnim->activeSelf();
  if (v.onceOnly && shown) return;
  if (FailedAnim) FailedAnim->setActive(true);
  if (!v.soundWhenHidden || !shown) sound(&SoundManager::OnLoseLevel);
  // After failAfter(1), the failed animation comes at 1 s and the popup at 2 s.
  if (v.schedulesPopup) after(1.0, &SheepLevel::LevelFailed);
}

void SheepLevel::LevelFailed() {
  hide(FailedAnim);
  if (auto* gm = GameManager::scene()) gm->OnLevelFailed();
}

void SheepLevel::Expwait() { hide(Exp); }

// --- movement --------------------------------------------------------------------------

bool SheepLevel::walk(const Role& who, GameObject* to, float speed, bool right, bool quiet) {
  GameObject* w = who.get();
  // A missing walker or target counts as arrived, so whatever waits on the walk goes on. at()
  // answers the opposite way.
  if (!w || !to) return true;
  if (walkStep({w, to, speed, right}, stepTime())) return true;
  if (!quiet) walkLine();
  return false;
}

void SheepLevel::walkLine() const { Log::debug(gameObject()->name + "Walk Here..."); }

bool SheepLevel::moveTo(GameObject* who, Vec3 target, float speed) {
  return moveToward(who, target, speed, stepTime());
}

bool SheepLevel::at(GameObject* who, GameObject* target) {
  if (!who || !target) return false;
  Vec3 a = who->position(), b = target->position();
  float dx = a.x - b.x, dy = a.y - b.y;
  // The limit is a squared distance: 1e-10 means closer than 0.00001 units. Depth is ignored.
  return dx * dx + dy * dy < 1e-10f;
}

void SheepLevel::setGravity(GameObject* who, float scale) {
  if (auto* rb = who ? who->getComponent<RigidBody2D>() : nullptr) rb->setGravityScale(scale);
}

// --- blocks ----------------------------------------------------------------------------

bool SheepLevel::deathReaction(Once& guard, bool when, const Death& d) {
  // The fail sequence is scheduled even when the victim is missing, so the level still comes to an
  // end.
  return once(guard, when, [&] {
    if (d.fail) GameManager::isLevelFailed = true;
    if (Role* v = d.victim; v && v->obj) {
      TrackClip c = deathClip(v->who);
      if (*c.clip) behave(*v, c.track, c.clip);
      if (d.bleat) bleat(*v);
      v->mark(d.marker);
    }
    failAfter(d.failDelay);
  });
}

void SheepLevel::threatWalk(const Strike& s, Once& arrived, Once& begun) {
  if (!s.threat || !s.threat->obj) return;
  // Needed only until `begun` is taken, in the first frame, and done before the first step so the
  // bodies can't block it.
  if (s.throughVictim && s.victim && !begun) passThrough(s.threat->get(), s.victim->get());
  // The guard is taken only after walk reports arrival; testing it first would spend it on the
  // first frame.
  if (walk(*s.threat, s.to, s.speed, s.right) && arrived.take()) {
    if (*s.attackClip.clip) behave(*s.threat, s.attackClip.track, s.attackClip.clip);
    if (s.victimDies) {
      // The victim's clip, marker and fail sequence are all left to this callback, so it must call
      // for the fail sequence itself.
      callAfter(s.victimDelay, s.victimDies);
    } else if (Role* v = s.victim; v && v->obj) {
      TrackClip c = deathClip(v->who);
      if (*c.clip) behave(*v, c.track, c.clip);
      v->mark(s.marker);
    }
    for (SoundCall call : s.sounds) sound(call);
    if (s.failOnArrival) GameManager::isLevelFailed = true;
    if (!s.victimDies) failAfter(1);
    if (s.idle) callAfter(s.idleDelay, s.idle);
  }
  if (begun.take()) {
    if (s.failAtStart) GameManager::isLevelFailed = true;
    if (*s.walkClip.clip) behave(*s.threat, s.walkClip.track, s.walkClip.clip);
    for (SoundCall call : s.startSounds) sound(call);
  }
}

bool SheepLevel::threatDeath(Once& guard, bool when, const ThreatDeath& d) {
  return once(guard, when, [&] {
    // The explosion, the sounds and the hiding of the explosion go ahead even if the threat is
    // already gone.
    if (Exp) showAt(Exp, d.at);
    if (Role* t = d.threat; t && t->obj) {
      if (d.hide) {
        if (t->anim) t->anim->enabled = false;
      } else if (TrackClip c = deathClip(t->who); *c.clip) {
        behave(*t, c.track, c.clip);
      }
      t->mark(d.marker);
      // The delay leaves time for the death clip to be seen. Expwait is scheduled on the level,
      // not on the threat, so it outlives the threat.
      engine().destroy(t->get(), d.destroyAfter);
    }
    for (SoundCall call : d.sounds) sound(call);
    if (Exp) after(1.0, &SheepLevel::Expwait);
  });
}

void SheepLevel::goalWalk(const GoalWalk& g, Once& arrived, Once& begun) {
  if (!g.walker || !g.walker->obj) return;
  // The sheep walks whether or not `ready` holds. `arrived` is left untaken until both are true,
  // so a late `ready` still clears the level.
  if (walk(*g.walker, g.to, g.speed, g.right, g.quiet) && g.ready && arrived.take()) {
    if (g.announce == Announce::OnArrival) GameManager::isLevelClear = true;
    LevelClear();
  }
  if (begun.take()) {
    // From here ended() is true though LevelClear has yet to run, so the caller must keep calling
    // goalWalk until the sheep arrives.
    if (g.announce == Announce::FirstFrame) GameManager::isLevelClear = true;
    if (g.bleat && g.bleatFirst) bleat(*g.walker);
    TrackClip c = runningClip(g.walker->who);
    behave(*g.walker, c.track, c.clip);
    if (g.bleat && !g.bleatFirst) bleat(*g.walker);
  }
}

bool SheepLevel::directClear(Once& guard, bool when, double delay, bool setFlag) {
  return once(guard, when && !ended(), [&] {
    // The flag goes up at once even with a delay, which closes the level to other endings
    // meanwhile. With a delay of 0.5, LevelClear runs at 0.5 s and, where the steps include
    // WatClear, watClear at 0.8 s.
    if (setFlag) GameManager::isLevelClear = true;
    if (delay > 0) after(delay, &SheepLevel::LevelClear);
    else LevelClear();
  });
}

bool SheepLevel::noDeadLevel(bool when, Role* victim, size_t marker, double grace) {
  if (!when || !failed() || failBegun_ || GameManager::outcome() != "none") return false;
  // The 1e-9 absorbs rounding in the time difference, so a grace of 2 isn't missed by a frame when
  // the difference comes out a hair under 2.
  if (grace > 0 && (failedSince_ < 0 || engine().time() - failedSince_ < grace - 1e-9)) return false;
  // Catches a fail sequence that showed this object without going through failAfter.
  if (FailedAnim && FailedAnim->activeSelf()) return false;
  failBegun_ = true;
  if (victim && victim->alive()) {
    TrackClip c = deathClip(victim->who);
    if (*c.clip) behave(*victim, c.track, c.clip);
    // Only the two sheep bleat here, as bleat would give any other victim the mixed sheep sound.
    if (victim->who == Character::BigSheep || victim->who == Character::SmallSheep) bleat(*victim);
    victim->mark(marker);
  }
  failAfter(1);
  return true;
}

void SheepLevel::waitFor(Once& guard, std::function<bool()> ready, std::function<void()> act) {
  if (guard) return;
  if (ready()) {
    // Set before `act`, so an act that asks for the same wait again returns at once.
    guard = true;
    act();
    return;
  }
  // A wait is known by its guard's address. The conditions and act of the first request stay in
  // force, and the guard must outlive the wait.
  for (const Waiting& w : waiting_)
    if (w.guard == &guard) return;
  waiting_.push_back({&guard, std::move(ready), std::move(act)});
}

void SheepLevel::runWaiting() {
  // An act may ask for another wait; those are looked at from the next frame.
  std::vector<Waiting> now;
  // Swapping empties waiting_ first, so an act can add to it without disturbing this loop.
  now.swap(waiting_);
  for (Waiting& w : now) {
    // A guard set by other means since the request drops the wait, which also keeps a doubled
    // request from acting twice.
    if (*w.guard) continue;
    if (w.ready()) {
      *w.guard = true;
      w.act();
    } else {
      waiting_.push_back(std::move(w));
    }
  }
}

// --- pin rules ------------------------------------------------------------------------

void SheepLevel::bubbleAfter(Component& pin, double seconds) {
  // A component that isn't a Movepin is silently ignored.
  if (auto* p = dynamic_cast<Movepin*>(&pin)) p->after(seconds, &Movepin::SounBubble);
}

void SheepLevel::lavaBubbleAfter(Component& pin, double seconds) {
  if (auto* p = dynamic_cast<Movepin*>(&pin)) p->after(seconds, &Movepin::SounBubblelava);
}

size_t SheepLevel::lavaCount() {
  GameObject* lava = engine().find("LavaParent");
  // Zero means either no particles left or no such object.
  return lava ? lava->childCount() : 0;
}

// --- the content check -----------------------------------------------------------------

void SheepLevel::checkCast(const SceneCheck& scene, LoadContext& ctx) const {
  const std::string cls = typeName().empty() ? std::string("SheepLevel") : typeName();
  for (const Role* r : roles_) {
    const std::string field = cls + "." + r->field;
    GameObject* o = scene.findWithTag(tagOf(r->who));
    // The lines below use `o` without another test, so they count on ctx.fail not returning.
    if (!o)
      ctx.fail(field, std::string("no active object tagged \"") + tagOf(r->who) + "\" (" + nameOf(r->who) + ")");
    const SkeletonAnimation* a = o->getComponent<SkeletonAnimation>();
    if (!a || a->rig.name.empty()) ctx.fail(field, "\"" + o->name + "\" has no skeletal animation");
    const Json* rig = scene.content.resource("rig", a->rig.name);
    const Json* clips = rig && rig->contains("clips") ? &(*rig)["clips"] : nullptr;
    for (const CastClip& c : clipVocabulary()) {
      if (c.who != r->who) continue;
      const std::string rigName = "the rig \"" + a->rig.name + "\" of \"" + o->name + "\"";
      if (!clips || !clips->contains(c.clip))
        ctx.fail(field, rigName + " has no clip \"" + c.clip + "\" for track " + std::to_string(c.tracks.front()));
      // A clip plays on the tracks its rig names (track 0 when it names none).
      const Json& clip = (*clips)[c.clip];
      // Accepts a single integer or an array and skips entries that aren't integers. An empty
      // array therefore allows no track, unlike a missing key, which allows track 0.
      std::vector<int> on{0};
      if (clip.contains("track")) {
        on.clear();
        if (clip["track"].is_number_integer()) on.push_back(clip["track"].get<int>());
        else if (clip["track"].is_array())
          for (auto& t : clip["track"])
            if (t.is_number_integer()) on.push_back(t.get<int>());
      }
      // Every listed track is required: the fox's "FOX DIE" needs 1 and 5, so a rig that names
      // only 1 fails on 5.
      for (int t : c.tracks)
        if (std::find(on.begin(), on.end(), t) == on.end())
          ctx.fail(field, rigName + " lacks track " + std::to_string(t) + " of its clip \"" + c.clip + "\"");
    }
  }
}

}  // namespace pf
