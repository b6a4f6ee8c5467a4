/*
 * Plays out the endings and character animations that hero levels share. A level calls startLevel
 * first, which looks up the cast; its frame blocks then combine clips, hit markers, sounds and
 * timers. A clip asked for through play goes by a table to a Behave method, which picks the skin
 * and drives the animation. Failures run on timers through Failedwait to LevelFailed, while a
 * clear goes from LevelClear to watClear. Raising the failed flag and starting the fail sequence
 * are separate steps, and a block that needs both must do both.
 */
#include "game/levels/hero/HeroLevel.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/TapPin.h"

namespace pf {

void HeroLevel::startLevel(const char* cls, Blackens blackens) {
  LevelScript::startLevel(cls);
  hide(FailedAnim);
  hide(StarParticals);
  hide(Exp);
  blackens_ = blackens;
  Rumo = Actor::named("Rumo");
  Lanko = Actor::named("Lanko");
  Dog = Actor::named("Dog");
  Villan = Actor::named("Villan");
  Crocodile = Actor::named("Crocodile");
  Snake = Actor::named("Snake");
}

// --- the clear and fail sequences

void HeroLevel::LevelClear() {
  if (starsAtClear()) showStars();
  BehaveRumo("Happy", true, 1);
  BehaveLanko("Happy", true, 1);
  sound(&SoundManager::OnPositive);
  haptic(&VibrationManager::OnTrueandFalse);
  if (auto* gm = GameManager::scene())
    if (GameObject* first = gm->gameObject()->child(0)) first->setActive(true);
  after(0.3, &HeroLevel::watClear);
}

void HeroLevel::watClear() {
  if (auto* gm = GameManager::scene()) gm->OnLevelClear();
}

// A second trigger finds the failed animation already on and stays quiet.
void HeroLevel::Failedwait() {
  // Has to be tested before the next line switches the object on, or an assigned animation would
  // always look already shown. The quiet repeat still schedules another LevelFailed.
  if (!FailedAnim || !FailedAnim->activeSelf()) sound(&SoundManager::OnLoseLevel);
  if (FailedAnim) FailedAnim->setActive(true);
  after(1.0, &HeroLevel::LevelFailed);
}

void HeroLevel::LevelFailed() {
  hide(FailedAnim);
  if (auto* gm = GameManager::scene()) gm->OnLevelFailed();
}

// --- the cast's clips

void HeroLevel::playClip(SkeletonAnimation* a, const std::string& clip, bool lp, float tm, bool black) {
  if (!a) return;
  if (black) a->setSkin("black");
  a->setLoop(lp);
  a->setAnimationName(clip);
  a->setTimeScale(tm);
}

void HeroLevel::playOn(const Actor& who, const LevelStatic* blackens, const std::string& clip, bool lp, float tm) {
  // The flag is read as the clip starts, so it must be set before the death clip is played for the
  // skin to turn black. A null pointer means the level never blackens this character.
  playClip(who.anim.get(), clip, lp, tm, blackens && *blackens);
}

void HeroLevel::BehaveRumo(const std::string& Name, bool lp, float tm) {
  playOn(Rumo, blackens_.rumo, Name, lp, tm);
  if (Rumo.anim) Log::debug(std::string(lp ? "True" : "False") + " " + (Rumo.anim->loop ? "True" : "False"));
}

void HeroLevel::BehaveLanko(const std::string& Name, bool lp, float tm) {
  playOn(Lanko, blackens_.lanko, Name, lp, tm);
}

void HeroLevel::BehaveDog(const std::string& Name, bool lp, float tm) { playOn(Dog, blackens_.dog, Name, lp, tm); }

void HeroLevel::BehaveVillan(const std::string& Name, bool lp, float tm) {
  playOn(Villan, blackens_.villan, Name, lp, tm);
}

void HeroLevel::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) {
  playOn(Crocodile, blackens_.croco, Name, lp, tm);
}

void HeroLevel::BehaveSnake(const std::string& Name, bool lp, float tm) {
  playOn(Snake, blackens_.snake, Name, lp, tm);
}

void HeroLevel::DogIdle() { play(Dog, "Idle"); }
void HeroLevel::IdaleVillan() { play(Villan, "Idle"); }
void HeroLevel::IdaleCroco() { play(Crocodile, "Idle"); }
void HeroLevel::IdaleSnake() { play(Snake, "idle"); }

// Finds the row by the actor's address and the exact clip name, so `who` must be this script's own
// cast member; a copy matches nothing and only logs an error. Calling through the method pointer
// still dispatches virtually, so a level's override of BehaveRumo or BehaveLanko is used.
void HeroLevel::play(const Actor& who, const std::string& clip) {
  using Method = void (HeroLevel::*)(const std::string&, bool, float);
  struct Clip {
    Actor HeroLevel::*who;
    Method method;
    const char* name;
    bool loop;
    float timeScale;
  };
  // A given clip of a given character always plays with the same loop flag
  // and time scale. The names differ in case from one character to another.
  static const Clip kClips[] = {
      {&HeroLevel::Rumo, &HeroLevel::BehaveRumo, "Happy", true, 1},
      {&HeroLevel::Rumo, &HeroLevel::BehaveRumo, "Walk", true, 1.5f},
      {&HeroLevel::Rumo, &HeroLevel::BehaveRumo, "Angry", true, 1.5f},
      {&HeroLevel::Rumo, &HeroLevel::BehaveRumo, "Death", false, 1.5f},
      {&HeroLevel::Lanko, &HeroLevel::BehaveLanko, "Happy", true, 1},
      {&HeroLevel::Lanko, &HeroLevel::BehaveLanko, "walk", true, 1.5f},
      {&HeroLevel::Lanko, &HeroLevel::BehaveLanko, "Angry", true, 1.5f},
      {&HeroLevel::Lanko, &HeroLevel::BehaveLanko, "Death", false, 1.5f},
      {&HeroLevel::Lanko, &HeroLevel::BehaveLanko, "Idle", true, 1.5f},
      {&HeroLevel::Dog, &HeroLevel::BehaveDog, "walk", true, 1.2f},
      {&HeroLevel::Dog, &HeroLevel::BehaveDog, "attack", false, 1.2f},
      {&HeroLevel::Dog, &HeroLevel::BehaveDog, "Death", false, 1.2f},
      {&HeroLevel::Dog, &HeroLevel::BehaveDog, "Idle", true, 1.2f},
      {&HeroLevel::Villan, &HeroLevel::BehaveVillan, "Run", true, 1.5f},
      {&HeroLevel::Villan, &HeroLevel::BehaveVillan, "Attack", false, 1.5f},
      {&HeroLevel::Villan, &HeroLevel::BehaveVillan, "Death", false, 1.5f},
      {&HeroLevel::Villan, &HeroLevel::BehaveVillan, "Idle", true, 1},
      {&HeroLevel::Crocodile, &HeroLevel::BehaveSAnimCroco, "Walk", true, 1.5f},
      {&HeroLevel::Crocodile, &HeroLevel::BehaveSAnimCroco, "Attack", false, 1.5f},
      {&HeroLevel::Crocodile, &HeroLevel::BehaveSAnimCroco, "Death", false, 1.5f},
      {&HeroLevel::Crocodile, &HeroLevel::BehaveSAnimCroco, "Idle", true, 1},
      {&HeroLevel::Snake, &HeroLevel::BehaveSnake, "FIGHT", false, 0.5f},
      {&HeroLevel::Snake, &HeroLevel::BehaveSnake, "Die", false, 1},
      {&HeroLevel::Snake, &HeroLevel::BehaveSnake, "idle", true, 0.5f},
  };
  for (const Clip& c : kClips)
    if (&(this->*c.who) == &who && clip == c.name) return (this->*c.method)(clip, c.loop, c.timeScale);
  Log::error(typeName() + ": no clip \"" + clip + "\" in the cast's clip table");
}

void HeroLevel::die(const Actor& who) {
  play(who, &who == &Snake ? "Die" : "Death");
  who.mark();
}

// `hero` must be Rumo or Lanko: partner() answers Rumo for anything that is not Rumo itself.
void HeroLevel::killed(const Actor& hero) {
  play(hero, "Death");
  play(partner(hero), "Angry");
  hero.mark();
}

void HeroLevel::slain(const Actor& hero) {
  play(partner(hero), "Angry");
  die(hero);
  sound(&SoundManager::OnMan);
  failSequence();
}

void HeroLevel::cut(const Actor& hero) {
  // Raised at once rather than after the delays, so later blocks in the same frame already see it.
  // In Lv10 this keeps the goal walk from running in the frame of the cut.
  fail();
  sound(&SoundManager::OnMan);
  die(hero);
  failSequence();
  play(partner(hero), "Angry");
}

void HeroLevel::bombed(const Actor& hero, Vec3 at) {
  killed(hero);
  sound(&SoundManager::OnExp);
  sound(&SoundManager::OnMan);
  showAt(StarParticals, at);
  failSequence();
}

void HeroLevel::blownUp(const Actor& threat, Vec3 at) {
  die(threat);
  sound(&SoundManager::OnExp);
  sound(&SoundManager::OnMan);
  dropCollider(threat.obj);
  showAt(StarParticals, at);
  gone(threat, 1.0);
}

void HeroLevel::weightKillsDog(bool losesCollider) {
  play(Dog, "Death");
  sound(&SoundManager::OnDogDeth);
  sound(&SoundManager::OnMetalHit);
  Dog.mark();
  if (losesCollider) dropCollider(Dog.obj);
  gone(Dog, 1.0);
  showStars();
}

void HeroLevel::dogBites(const Actor& victim, bool partnerAngers) {
  play(Dog, "attack");
  sound(&SoundManager::OnDog);
  sound(&SoundManager::OnMan);
  if (partnerAngers) {
    killed(victim);
  } else {
    die(victim);
  }
  failSequence();
  idleLater(Dog);
}

void HeroLevel::villanStrikes(const Actor& victim) {
  play(Villan, "Attack");
  sound(&SoundManager::OnMan);
  victim.mark();
  failSequence();
  idleLater(Villan);
}

// A trigger at 0 s shows the failed animation at 1 s and reaches LevelFailed at 2 s. Each call
// adds its own timer, so call it from behind a one-shot guard.
void HeroLevel::failSequence() { after(1.0, &HeroLevel::Failedwait); }

void HeroLevel::idleLater(const Actor& threat) {
  if (&threat == &Dog) after(0.8, &HeroLevel::DogIdle);
  if (&threat == &Villan) after(1.0, &HeroLevel::IdaleVillan);
  if (&threat == &Crocodile) after(0.6, &HeroLevel::IdaleCroco);
  if (&threat == &Snake) after(1.0, &HeroLevel::IdaleSnake);
}

void HeroLevel::gone(const Actor& who, double after) { engine().destroy(who.get(), after); }

void HeroLevel::showStars() {
  if (StarParticals) StarParticals->setActive(true);
}

float HeroLevel::dt() { return engine().deltaTime(); }

// --- the blocks

void HeroLevel::burnt(Once& guard, bool when, const Actor& hero, AfterBurn how) {
  once(guard, when, [&] {
    failSequence();
    if (how.dropsPhysics) {
      dropCollider(hero.obj, 0.2);
      dropBody(hero.obj, 0.2);
    }
    if (how.partnerAngry) play(partner(hero), "Angry");
  });
}

void HeroLevel::clear() {
  announceClear();
  LevelClear();
}

void HeroLevel::directClear(Once& guard, bool when) { once(guard, when && !failed() && !cleared(), [&] { clear(); }); }

void HeroLevel::goalWalk(const Actor& hero, bool right, bool when, Once& arrived, Once& begun, bool ready) {
  if (!when) return;
  // The order of the tests matters: the step comes first so the hero keeps walking while `ready`
  // is false, and take() comes last so an early arrival does not use up the guard.
  if (walkStep({hero.get(), Target.get(), 1.5f, right}, dt()) && ready && arrived.take()) LevelClear();
  if (begun.take()) {
    // This raises the cleared flag while the hero is still walking, so `when` must not include
    // !cleared(), or the walk would stop after its first frame.
    announceClear();
    play(hero, &hero == &Rumo ? "Walk" : "walk");
  }
}

// --- the pin rule

void HeroLevel::pinPulled(const std::string& pinName, Component& pin) {
  const int n = pinNumber(pinName);
  if (n < 1 || n > int(pins_.size())) return;
  // Set before the rule runs, so the rule sees its own pin as pulled. Pulling pin 3 first in Lv11
  // sets the flag in pins_[2], then finds pin1 and pin2 unset and, with an unhit Dog, fails
  // through DogAttack. An empty slot skips the flag but not the rule.
  if (LevelStatic* flag = pins_[size_t(n - 1)]) *flag = true;
  pinRule(n, pin);
}

// A block waiting on `threat` must not require !failed(), since the flag is already up: in Lv11
// the bite waits for DogBase and checks only cleared(), while directClear is shut out at once.
void HeroLevel::failWith(LevelStatic& threat) {
  fail();
  threat = true;
}

// The timer is set on the pin because the method it calls belongs to TapPin, so the component
// passed in has to be one.
void HeroLevel::bubble(Component& tapPin, double after) { tapPin.after(after, &TapPin::SounBubble); }
void HeroLevel::bubbleLava(Component& tapPin, double after) { tapPin.after(after, &TapPin::SounBubblelava); }

}  // namespace pf
