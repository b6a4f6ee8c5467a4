#pragma once
// What every hero-pair level script shares: the scene-assigned effect
// objects, the cast (the two heroes and the threats, found by name), the
// cast's clips, the clear sequence (LevelClear, then watClear 0.3 s later),
// the fail sequence (Failedwait, then LevelFailed 1 s later), the pin rule's
// frame and the hero family's blocks. Each level adds its statics, its
// every-frame blocks in its order, its pin rule and its rows.
#include <array>
#include <string>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"
#include "game/feedback/Feedback.h"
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

  // One clip on the character's track 0. In the levels that blacken a
  // character (startLevel), its skin turns "black" first while its death
  // flag is set. BehaveRumo also writes the diagnostic line of its loop flags.
  virtual void BehaveRumo(const std::string& Name, bool lp, float tm);
  virtual void BehaveLanko(const std::string& Name, bool lp, float tm);
  void BehaveDog(const std::string& Name, bool lp, float tm);
  void BehaveVillan(const std::string& Name, bool lp, float tm);
  void BehaveSAnimCroco(const std::string& Name, bool lp, float tm);
  void BehaveSnake(const std::string& Name, bool lp, float tm);
  // The threats settle back into their idle a moment after a strike.
  void DogIdle();
  void IdaleVillan();
  void IdaleCroco();
  void IdaleSnake();

  // A pulled pin: pin N sets the level's pin static N (those it records,
  // `recordPins`), then the level's own rule for that pin runs.
  void pinPulled(const std::string& pinName, Component& pin) override;

 protected:
  // Which death flag blackens each character's clips in this level.
  struct Blackens {
    const LevelStatic* rumo = nullptr;
    const LevelStatic* lanko = nullptr;
    const LevelStatic* dog = nullptr;
    const LevelStatic* villan = nullptr;
    const LevelStatic* croco = nullptr;
    const LevelStatic* snake = nullptr;
  };

  // Level start: every static of class `cls` and every guard cleared, the
  // effects switched off, the cast looked up by name.
  void startLevel(const char* cls, Blackens blackens);
  void startLevel(const char* cls) { startLevel(cls, Blackens{}); }

  // The cast, found by object name when the level starts ("Rumo", "Lanko",
  // "Dog", "Villan", "Crocodile", "Snake"); empty where the scene has none.
  Actor Rumo, Lanko, Dog, Villan, Crocodile, Snake;

  // The family's one-shot guards, by their given names (most levels spell
  // the sixth `looponc6`, levels 6 and 27 `looponce6`); a level uses those
  // its blocks name. All are unset at level start.
  Once looponce{this}, looponce2{this}, looponce3{this}, looponce4{this}, looponce5{this};
  Once looponc6{this}, looponce6{this}, looponce7{this}, looponce8{this}, looponce9{this};

  // --- the steps the blocks are made of
  // A clip of the cast, with the loop flag and time scale it always has
  // (the family's clip table).
  void play(const Actor& who, const std::string& clip);
  // The other hero.
  const Actor& partner(const Actor& hero) const { return &hero == &Rumo ? Lanko : Rumo; }
  // The character's death clip and its hit marker.
  void die(const Actor& who);
  // The hero's death with the partner's anger right after it, then the hit
  // marker.
  void killed(const Actor& hero);
  // A hero killed before the partner's eyes: the partner's anger, the death
  // and hit marker, the cry, and the fail sequence.
  void slain(const Actor& hero);
  // A hero cut by a blade: the level fails, the cry, the death and hit
  // marker, the fail sequence, the partner's anger.
  void cut(const Actor& hero);
  // A hero caught by a bomb: killed, the blast and the cry, the stars shown
  // at `at`, the fail sequence.
  void bombed(const Actor& hero, Vec3 at);
  // A threat caught by a bomb: its death and hit marker, the blast and the
  // cry, its collider gone, the stars shown at `at`, its object gone 1 s later.
  void blownUp(const Actor& threat, Vec3 at);
  // The weight lands on the dog: its death, its cry and the clank, its hit
  // marker, its collider (where the level takes it), gone 1 s later, stars.
  void weightKillsDog(bool losesCollider);
  // The dog's bite: its attack and bark, the cry, the victim's death and hit
  // marker (with the partner's anger between them where it `partnerAngers`),
  // the fail sequence and the dog's idle.
  static constexpr bool kPartnerAngers = true;
  void dogBites(const Actor& victim, bool partnerAngers = false);
  // The villain's strike: its attack and the cry, the victim's hit marker,
  // the fail sequence and the villain's idle. The victim's death clip comes
  // from the level's own wait method.
  void villanStrikes(const Actor& victim);
  // Every fail trigger's way into the fail sequence: Failedwait 1 s from now.
  void failSequence();
  // The threat's idle clip, after its delay (the dog 0.8 s, the villain 1 s,
  // the crocodile 0.6 s, the snake 1 s).
  void idleLater(const Actor& threat);
  // The character's object goes `after` seconds from now.
  static void gone(const Actor& who, double after);
  void showStars();
  // The duration of the frame being played: walks step by it.
  static float dt();

  // --- the blocks
  // What follows a hero's burn (the lava has already failed the level and
  // played the death): the fail sequence, then, as the level has it, the
  // hero's physics going 0.2 s later and the partner's anger.
  struct AfterBurn {
    bool partnerAngry = true;
    bool dropsPhysics = false;
  };
  void burnt(Once& guard, bool when, const Actor& hero, AfterBurn how);
  void burnt(Once& guard, bool when, const Actor& hero) { burnt(guard, when, hero, AfterBurn{}); }
  // The clear announced and its sequence run, in one step.
  void clear();
  // A direct clear: once, the first frame `when` holds while the level has
  // neither cleared nor failed.
  void directClear(Once& guard, bool when);
  // A goal walk to `Target`, every frame `when` holds: a walk step; on
  // arrival (once `ready` holds too) LevelClear, once; in the first frame,
  // once, the clear announced and the hero's walk clip.
  void goalWalk(const Actor& hero, bool right, bool when, Once& arrived, Once& begun, bool ready = true);

  // --- the pin rule
  // The rule of one pulled pin, after its pin static is set; the statics
  // read here already hold this pull.
  virtual void pinRule(int pin, Component& tapPin) {}
  // Which of pins 1 to 4 set a static of the level (null: the pull sets none).
  void recordPins(std::array<LevelStatic*, 4> pins) { pins_ = pins; }
  // The pull doomed the heroes: the level fails at once and `threat` names
  // what the level script plays out.
  static void failWith(LevelStatic& threat);
  // Released water or lava starts bubbling a moment after the pull.
  static void bubble(Component& tapPin, double after);
  static void bubbleLava(Component& tapPin, double after);

  // One clip as the animation methods play it: loop flag, clip, time scale.
  static void playClip(SkeletonAnimation* a, const std::string& clip, bool lp, float tm, bool black);
  // Levels 1, 6 and 27 light their stars when the clear begins.
  virtual bool starsAtClear() const { return false; }


 public:
  // The scene-assigned fields every level script has.
  template <class D>
  static void describe(D& d) {
    d.field("FailedAnim", &HeroLevel::FailedAnim)
        .field("StarParticals", &HeroLevel::StarParticals)
        .field("Exp", &HeroLevel::Exp)
        .field("Target", &HeroLevel::Target)
        .field("Target2", &HeroLevel::Target2);
  }

 private:
  void playOn(const Actor& who, const LevelStatic* blackens, const std::string& clip, bool lp, float tm);
  Blackens blackens_;
  std::array<LevelStatic*, 4> pins_{};
};

}  // namespace pf
