#pragma once
// The sheep family's cast: who they are, the tag each is found by, the
// clips each plays and on which track, and the one table that says, per
// character and level script, which tracks loop and at what time scale.
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

enum class Character { BigSheep, SmallSheep, Fox, Lion, Dog, SnowMan, Snake, Plant, Scrop, Tiger };

// The tag a level finds the character by, and how errors name it.
const char* tagOf(Character who);
const char* nameOf(Character who);

// A clip of the clip vocabulary and the tracks it is played on (one, or two
// for the fox's "FOX DIE" and the dog's "run").
struct CastClip {
  Character who;
  const char* clip;
  std::vector<int> tracks;
};
const std::vector<CastClip>& clipVocabulary();
// The clips every sheep level plays on its own: a death, and a run.
struct TrackClip {
  int track = 0;
  const char* clip = "";
};
TrackClip deathClip(Character who);    // "11-die" / "4-die", ...
TrackClip runningClip(Character who);  // "4-running sheep" / "2-running"
TrackClip happyClip(Character who);    // "5-jumping sheep" / "3-jumping happy"

// Which level script plays the clip: a level number 1 to 30, or the dog's
// own script of level 3.
constexpr int kDogLv3 = 40;

// What one animation call does with a track.
struct TrackRule {
  bool loop = true;
  bool keepScale = false;  // the call leaves the time scale as it was
  float timeScale = 1;
  // The dog script of level 3 plays every clip once, then sets the
  // animation's own default loop to (track is not 0).
  bool setsDefaultLoop = false;
  bool defaultLoop = false;
};
// False when no row of the table covers that character in that script.
bool trackRule(Character who, int script, int track, TrackRule& out);

}  // namespace pf
