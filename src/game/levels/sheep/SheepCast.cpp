/*
 * Keeps the sheep family's data in constant tables and answers lookups on them. trackRule turns
 * the first row that fits a character and a script into a loop flag and a time scale, which
 * SheepLevel::behave applies to the animation. The other functions map a character to fixed
 * strings and tracks. The content check holds rigs to the vocabulary alone, so a clip or track
 * changed in deathClip, runningClip or happyClip must be changed there too.
 */
#include "game/levels/sheep/SheepCast.h"

#include <initializer_list>

namespace pf {

namespace {

using Scripts = uint64_t;  // bit n: level n; bit kDogLv3: the dog of level 3

// only({9, 23}) sets bits 9 and 23. The shift works on a 64-bit value because kDogLv3 is 40, too
// far for a 32-bit one.
constexpr Scripts only(std::initializer_list<int> levels) {
  Scripts s = 0;
  for (int l : levels) s |= Scripts(1) << l;
  return s;
}
// Both ends count: span(16, 30) covers fifteen levels.
constexpr Scripts span(int from, int to) {
  Scripts s = 0;
  for (int l = from; l <= to; ++l) s |= Scripts(1) << l;
  return s;
}

// Unless loops a track except when the row's `once` list names it; Always and Never ignore that
// list.
enum class Loop { Always, Never, Unless };

struct Scale {
  int track;
  float value;
};

// One row of the table: the character, the scripts it holds for, the tracks
// that play once, and the time scales (per track, then for every other
// track; `kept` leaves the animation's time scale alone).
struct Row {
  Character who;
  Scripts scripts;
  Loop loop;
  std::vector<int> once;
  std::vector<Scale> scales;
  float other;
  bool kept = false;
  // Also sets the animation's own default loop, which is separate from the loop flag passed with
  // the clip.
  bool thenDefaultLoop = false;
};

// Fills the `other` column of rows with `kept` set. behave skips setTimeScale for them, so this 0
// never stops an animation.
constexpr float kKept = 0;
using C = Character;

// Every track of a character in a script plays the same clip wherever it is
// used (the fox's death and the dog's run aside), so the track alone decides
// the loop and the pace.
const std::vector<Row>& rows() {
  // No two rows of one character share a script, so their order is free; a new row that overlaps
  // an earlier one would be hidden by it. The small sheep has no row for levels 1, 2, 5 and 7.
  static const std::vector<Row> r = {
      {C::BigSheep, only({3, 5, 6, 8, 12, 13, 14, 15}), Loop::Always, {}, {{4, 1.1f}, {3, 1.2f}}, 1},
      {C::BigSheep, only({9, 10, 11}) | span(16, 30), Loop::Unless, {10}, {{4, 1.1f}, {3, 1.2f}}, 1},
      {C::BigSheep, only({7}), Loop::Unless, {10}, {{10, 1.2f}, {3, 1.2f}, {4, 1.1f}}, 1},
      {C::BigSheep, only({kDogLv3}), Loop::Unless, {10}, {{3, 1.7f}, {10, 1.3f}}, 1},
      {C::BigSheep, only({1}), Loop::Always, {}, {{1, 0.8f}, {3, 1.2f}, {4, 1.1f}}, 1},
      {C::BigSheep, only({2}), Loop::Always, {}, {{2, 0.5f}, {3, 1.3f}, {4, 1.1f}}, 1},
      {C::BigSheep, only({4}), Loop::Unless, {10}, {{1, 0.8f}, {3, 1.2f}, {4, 1.1f}}, 1},
      {C::SmallSheep, only({4, 6}) | span(8, 30), Loop::Unless, {3}, {{3, 3.5f}, {2, 1.5f}}, 1.2f},
      {C::SmallSheep, only({3}), Loop::Always, {}, {{3, 3.5f}, {2, 1.5f}}, 1.2f},
      {C::SmallSheep, only({kDogLv3}), Loop::Unless, {3}, {{3, 2.5f}}, 1.2f},
      {C::Fox, only({4}), Loop::Unless, {1, 5}, {{5, 0.8f}}, 1},
      {C::Fox, only({10}), Loop::Unless, {1, 5}, {}, kKept, true},
      {C::Fox, only({9, 23}), Loop::Unless, {5}, {}, kKept, true},
      {C::Lion, only({8, 10, 18, 20}), Loop::Unless, {3}, {}, 1.2f},
      {C::Lion, only({22}), Loop::Unless, {3, 4}, {{4, 1.6f}}, 1.2f},
      {C::Dog, only({16, 19, 25}), Loop::Unless, {0}, {}, 1.7f},
      {C::Dog, only({kDogLv3}), Loop::Never, {}, {}, 1.7f, false, true},
      {C::SnowMan, only({11, 12}), Loop::Unless, {3}, {{2, 1.5f}, {3, 1.5f}}, 1},
      {C::SnowMan, only({21}), Loop::Unless, {3, 4}, {{2, 1.5f}, {3, 1.5f}}, 1.2f},
      {C::Snake, only({17, 19, 21}), Loop::Unless, {0}, {}, kKept, true},
      {C::Plant, only({9}), Loop::Unless, {1}, {{1, 2.5f}}, 1},
      {C::Scrop, only({24}), Loop::Unless, {0, 3}, {{3, 1.5f}}, 1},
      {C::Tiger, only({29}), Loop::Unless, {3, 4}, {{3, 1.5f}}, 1},
  };
  return r;
}

bool contains(const std::vector<int>& list, int v) {
  for (int x : list)
    if (x == v) return true;
  return false;
}

}  // namespace

// startSheep and checkCast both search by this tag, so the check finds what the level will find.
const char* tagOf(Character who) {
  switch (who) {
    case C::BigSheep: return "Player";
    case C::SmallSheep: return "SmallSheep";
    case C::Fox: return "Fox";
    case C::Lion: return "Lion";
    case C::Dog: return "Dog";
    case C::SnowMan: return "SnowMan";
    case C::Snake: return "Snake";
    case C::Plant: return "Plant";
    case C::Scrop: return "Scrop";
    case C::Tiger: return "Tiger";
  }
  return "";
}

const char* nameOf(Character who) {
  switch (who) {
    case C::BigSheep: return "the big sheep";
    case C::SmallSheep: return "the small sheep";
    case C::Fox: return "the fox";
    case C::Lion: return "the lion";
    case C::Dog: return "the dog";
    case C::SnowMan: return "the snow man";
    case C::Snake: return "the snake";
    case C::Plant: return "the biting plant";
    case C::Scrop: return "the scorpion";
    case C::Tiger: return "the tiger";
  }
  return "";
}

const std::vector<CastClip>& clipVocabulary() {
  // checkCast asks a rig for each clip and track listed for its character, whether or not the
  // level at hand plays it.
  static const std::vector<CastClip> v = {
      {C::BigSheep, "1-idle sheep", {0}},
      {C::BigSheep, "2-thinking sheep", {1}},
      {C::BigSheep, "3-angry sheep", {2}},
      {C::BigSheep, "4-running sheep", {3}},
      {C::BigSheep, "5-jumping sheep", {4}},
      {C::BigSheep, "11-die", {10}},
      {C::SmallSheep, "1-idle", {0}},
      {C::SmallSheep, "2-running", {1}},
      {C::SmallSheep, "3-jumping happy", {2}},
      {C::SmallSheep, "4-die", {3}},
      {C::Fox, "FOX DIE", {1, 5}},
      {C::Fox, "angry Walk", {4}},
      {C::Fox, "attack", {5}},
      {C::Fox, "ideal", {6}},
      {C::Lion, "Walk", {2}},
      {C::Lion, "attack", {3}},
      {C::Lion, "die", {4}},
      {C::Lion, "ideal", {5}},
      {C::Dog, "Attack", {0}},
      {C::Dog, "Die", {1}},
      {C::Dog, "hungry", {4}},
      {C::Dog, "run", {6, 4}},
      {C::Dog, "ideal", {5}},
      {C::SnowMan, "Angry Walk", {2}},
      {C::SnowMan, "Attack", {3}},
      {C::SnowMan, "die", {4}},
      {C::SnowMan, "ideal", {5}},
      {C::Snake, "FIGHT", {0}},
      {C::Snake, "idle", {2}},
      {C::Snake, "running", {3}},
      {C::Plant, "ideal", {0}},
      {C::Plant, "shoot", {1}},
      {C::Scrop, "Die", {0}},
      {C::Scrop, "Idle", {1}},
      {C::Scrop, "attack", {3}},
      {C::Tiger, "Ideal", {1}},
      {C::Tiger, "attack", {3}},
  };
  return v;
}

// The snake, the plant and the tiger get a default TrackClip; callers test the clip's first
// character before playing it.
TrackClip deathClip(Character who) {
  switch (who) {
    case C::BigSheep: return {10, "11-die"};
    case C::SmallSheep: return {3, "4-die"};
    case C::Fox: return {1, "FOX DIE"};
    case C::Lion: return {4, "die"};
    case C::Dog: return {1, "Die"};
    case C::SnowMan: return {4, "die"};
    case C::Scrop: return {0, "Die"};
    default: return {};
  }
}

// Any character but the small sheep gets the big sheep's clip, so goalWalk's walker should be one
// of the two sheep.
TrackClip runningClip(Character who) {
  if (who == C::SmallSheep) return {1, "2-running"};
  return {3, "4-running sheep"};
}

TrackClip happyClip(Character who) {
  if (who == C::SmallSheep) return {2, "3-jumping happy"};
  return {4, "5-jumping sheep"};
}

bool trackRule(Character who, int script, int track, TrackRule& out) {
  // Shifting a 64-bit value by a negative count or by 64 and more is undefined, so such scripts
  // are turned away first.
  if (script < 0 || script >= 64) return false;
  for (const Row& r : rows()) {
    if (r.who != who || !(r.scripts & (Scripts(1) << script))) continue;
    // `out` is reset only when a row fits. On a false return the caller's values stand, which lets
    // behave go on with the TrackRule defaults.
    out = {};
    // Big sheep in level 7: track 10 is in `once`, so it plays once at 1.2, while track 0 loops at
    // the `other` pace of 1.
    out.loop = r.loop == Loop::Always || (r.loop == Loop::Unless && !contains(r.once, track));
    out.keepScale = r.kept;
    out.timeScale = r.other;
    for (const Scale& s : r.scales)
      if (s.track == track) {
        out.timeScale = s.value;
        break;
      }
    if (r.thenDefaultLoop) {
      out.setsDefaultLoop = true;
      // For the dog of level 3, track 6 gives true and track 0 false, though the clip itself plays
      // once either way.
      out.defaultLoop = track != 0;
    }
    return true;
  }
  return false;
}

}  // namespace pf
