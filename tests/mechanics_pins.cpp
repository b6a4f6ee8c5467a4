// The hero pin rules, one level at a time, through real pulls: a fixture
// level with four pins and the named threats standing on the ground.
#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "mechanics_fixture.h"

using namespace mech;

namespace {

// One expected bubble sound, timed from the tap that caused it and not from the start of the
// level, so a row stays valid whatever time the earlier pulls took.
struct Bubble {
  // Zero-based position in the row's pulls, not a pin number. With pulls {4, 1}, the value 1 means
  // the second pull, which is pin 1. It must be smaller than the number of pulls, because the test
  // indexes the recorded taps with it.
  int pull;            // index into the pulls, the pull that scheduled it
  const char* method;  // "OnBubble" or "OnBubbleLaval"
  // Seconds from the tap to the sound. Keep it below the 1.3 s the test runs after each pull, or
  // the sound of the last pull would come after the checks.
  double after;
};

// One row of the table: what stands in the level, which pins are pulled in which order, and the
// complete outcome. Outcomes are compared exactly, so anything a row leaves out is asserted not to
// happen. Rows are filled by position, so a row that lists bubbles has to spell out failed and
// cleared first.
struct PinCase {
  const char* what;
  // Used twice: to start the level under that number, and to pick the statics of the class "Lv"
  // plus the number for the comparison.
  int level;
  std::vector<std::string> present;  // "Dog", "Crocodile", "Bomb"; "Dog!" / "Crocodile!": already hit
  // Pin numbers from 1 to 4, in the order they are tapped. A pull that fails the level belongs at
  // the end, since the test demands a tap event for each pull listed.
  std::vector<int> pulls;
  // The full set, in any order, since both sides are sorted before comparing. Spelling and case
  // count: levels 19 and 28 expect "Dogwalk" where level 30 expects "DogWalk". An empty list
  // asserts that no static of the level is true.
  std::vector<std::string> statics;  // the level's statics true at the end
  // The default is an assertion too: a row that omits it requires that the level has not failed
  // 1.3 s after the last pull.
  bool failed = false;
  bool cleared = false;
  // Left empty, it requires that neither bubble sound is heard during the whole row.
  std::vector<Bubble> bubbles = {};
};

// Rows of the rule table, each through its pulls; where a rule has a
// condition, both sides of it.
const PinCase kCases[] = {
    {"2: first pin frees nothing", 2, {"Dog"}, {1, 2, 3}, {"pin1", "pin2", "pin3"}},
    {"2: second pin first lets the dog bite", 2, {"Dog"}, {2}, {"pin2"}, true},
    {"2: third pin first lets the dog bite", 2, {"Dog"}, {3}, {"pin3"}, true},
    {"2: without the dog the second pin is safe", 2, {}, {2, 3}, {"pin2", "pin3"}},
    {"3: first pin before the second fails", 3, {}, {1}, {"pin1"}, true},
    {"3: second then first is safe", 3, {}, {2, 1, 3}, {"pin1", "pin2", "pin3"}},
    {"3: third pin alone sends the villain", 3, {}, {3}, {"pin3", "VillanWalk"}, true},
    {"4: the pin bubbles", 4, {}, {1}, {"pin1"}, false, false, {{0, "OnBubble", 1.2}}},
    {"5: every pin, water and lava bubble", 5, {}, {1, 2, 3, 4}, {"pin1", "pin2", "pin3", "pin4"}, false, false,
     {{2, "OnBubble", 1.0}, {3, "OnBubbleLaval", 0.5}}},
    {"6: second pin alone sets the dog on", 6, {"Dog"}, {2}, {"pin2", "DogAttack"}, true},
    {"6: second pin after the fourth is safe", 6, {"Dog"}, {4, 2}, {"pin4", "pin2"}},
    {"6: fourth after the third sets the dog on", 6, {"Dog"}, {3, 4}, {"pin3", "pin4", "DogAttack"}, true},
    {"6: third after the fourth sets the dog on", 6, {"Dog"}, {4, 3}, {"pin4", "pin3", "DogAttack"}, true},
    {"6: first pin first keeps the dog back", 6, {"Dog"}, {1, 2, 3, 4}, {"pin1", "pin2", "pin3", "pin4"}},
    {"6: no dog, no attack", 6, {}, {2}, {"pin2"}},
    {"7: lava after water bubbles late", 7, {}, {1, 2, 4, 3}, {"pin1", "pin2", "pin3", "pin4"}, false, false,
     {{2, "OnBubble", 0.8}, {3, "OnBubbleLaval", 0.5}}},
    {"7: lava first bubbles early, water then stays quiet", 7, {}, {3, 4}, {"pin3", "pin4"}, false, false,
     {{0, "OnBubbleLaval", 0.3}}},
    {"8: a pull changes no static", 8, {}, {1, 2, 3, 4}, {}},
    {"9: first pin alone bubbles early", 9, {}, {1, 2}, {"pin1", "pin2"}, false, false, {{0, "OnBubble", 0.6}}},
    {"9: first pin after the fourth bubbles late", 9, {}, {4, 1}, {"pin4", "pin1"}, false, false,
     {{1, "OnBubble", 1.2}}},
    {"9: third pin before the first bubbles lava", 9, {}, {3}, {"pin3"}, false, false, {{0, "OnBubbleLaval", 0.1}}},
    {"9: third pin after the first is quiet", 9, {}, {1, 3}, {"pin1", "pin3"}, false, false, {{0, "OnBubble", 0.6}}},
    {"10: a pull changes no static", 10, {}, {1}, {}},
    {"11: first pin alone fails", 11, {"Dog"}, {1}, {"pin1"}, true},
    {"11: first after the second is safe", 11, {"Dog"}, {2, 1}, {"pin2", "pin1"}},
    {"11: third pin alone sets the dog on", 11, {"Dog"}, {3}, {"pin3", "DogAttack"}, true},
    {"11: a hit dog does not attack", 11, {"Dog!"}, {3}, {"pin3"}},
    {"12: first pin alone sets the crocodile on", 12, {"Crocodile"}, {1}, {"pin1", "CrocoAttack"}, true},
    {"12: a hit crocodile stays", 12, {"Crocodile!"}, {1, 2}, {"pin1", "pin2"}},
    {"12: third pin alone fails", 12, {}, {3}, {"pin3"}, true},
    {"12: fourth pin alone sends the crocodile walking", 12, {"Crocodile"}, {4}, {"pin4", "CrocoWalk"}, true},
    {"12: second pin first makes the rest safe", 12, {"Crocodile"}, {2, 1, 3, 4}, {"pin1", "pin2", "pin3", "pin4"}},
    {"13: first pin first is safe", 13, {}, {1, 2, 3, 4}, {"pin1", "pin2", "pin3", "pin4"}},
    {"13: first pin after the second fails", 13, {}, {2, 1}, {"pin2", "pin1"}, true},
    {"14: first pin alone fails", 14, {}, {1}, {"pin1"}, true},
    {"14: second then first is safe", 14, {}, {2, 1}, {"pin2", "pin1"}},
    {"15: a pull changes no static", 15, {}, {1, 2}, {}},
    {"16: only the second pin counts, and bubbles lava", 16, {}, {1, 2}, {"pin2"}, false, false,
     {{1, "OnBubbleLaval", 0.1}}},
    {"17: first pin alone kills Rumo", 17, {"Bomb"}, {1}, {"pin1", "RumoDie"}, true},
    {"17: first after the second waits while the bomb is there", 17, {"Bomb"}, {2, 1}, {"pin2", "pin1"}},
    {"17: first after the second clears once the bomb is gone", 17, {}, {2, 1}, {"pin2", "pin1"}, false, true},
    {"18: second pin alone sends the villain walking", 18, {}, {2}, {"pin2", "VillanWalk"}, true},
    {"18: third pin with second and fourth in place attacks", 18, {}, {1, 3}, {"pin1", "pin3", "VillanAttack"}, true},
    {"18: third pin alone attacks", 18, {}, {3}, {"pin3", "VillanAttack"}, true},
    {"18: fourth pin alone attacks", 18, {}, {4}, {"pin4", "VillanAttack"}, true},
    {"18: safe order", 18, {}, {1, 2, 4, 3}, {"pin1", "pin2", "pin3", "pin4"}},
    {"19: first pin bubbles lava", 19, {"Dog"}, {1}, {"pin1"}, false, false, {{0, "OnBubbleLaval", 0.1}}},
    {"19: second with first and third out and the dog gone frees Lanko", 19, {}, {1, 3, 2},
     {"pin1", "pin3", "pin2", "LankoWalk"}, false, false,
     {{0, "OnBubbleLaval", 0.1}, {1, "OnBubbleLaval", 0.5}}},
    {"19: second with first and third out and the dog there", 19, {"Dog"}, {1, 3, 2}, {"pin1", "pin3", "pin2"}, false,
     false, {{0, "OnBubbleLaval", 0.1}, {1, "OnBubbleLaval", 0.5}}},
    {"19: second pin alone sends the dog walking", 19, {"Dog"}, {2}, {"pin2", "Dogwalk"}, true},
    {"19: second after the third frees Lanko into the dog", 19, {"Dog"}, {3, 2}, {"pin3", "pin2", "LankoWalk"}, true},
    {"19: second after the first bubbles lava", 19, {"Dog"}, {1, 2}, {"pin1", "pin2"}, false, false,
     {{0, "OnBubbleLaval", 0.1}, {1, "OnBubbleLaval", 0.1}}},
    {"19: third after the fourth sets the dog on", 19, {"Dog"}, {4, 3}, {"pin4", "pin3", "DogAttack"}, true},
    {"19: fourth after the third sets the dog on", 19, {"Dog"}, {3, 4}, {"pin3", "pin4", "DogAttack"}, true},
    {"20: first after the fourth sets the crocodile on", 20, {"Crocodile"}, {4, 1}, {"pin4", "pin1", "CrocoAttack"},
     true, false, {{0, "OnBubble", 0.5}}},
    {"20: fourth after the first sets it on and still bubbles", 20, {"Crocodile"}, {1, 4},
     {"pin1", "pin4", "CrocoAttack"}, true, false, {{1, "OnBubble", 0.5}}},
    {"20: second pin first keeps it back", 20, {"Crocodile"}, {2, 1, 3, 4}, {"pin1", "pin2", "pin3", "pin4"}, false,
     false, {{2, "OnBubbleLaval", 0.5}, {3, "OnBubble", 0.5}}},
    {"21: second pin alone fails", 21, {}, {2}, {"pin2"}, true},
    {"21: first then second is safe", 21, {}, {1, 2}, {"pin1", "pin2"}},
    {"22: second pin bubbles", 22, {}, {1, 2}, {"pin2"}, false, false, {{1, "OnBubble", 0.2}}},
    {"23: every pin", 23, {}, {1, 3, 2, 4}, {"pin1", "pin2", "pin3", "pin4"}, false, false,
     {{1, "OnBubbleLaval", 0.1}, {2, "OnBubbleLaval", 0.3}, {3, "OnBubble", 0.2}}},
    {"23: third after the second is quiet", 23, {}, {2, 3}, {"pin2", "pin3"}, false, false,
     {{0, "OnBubbleLaval", 0.3}}},
    {"24: fourth before the third is quiet", 24, {}, {1, 4, 3, 2}, {"pin1", "pin2", "pin3", "pin4"}, false, false,
     {{2, "OnBubble", 0.2}, {3, "OnBubble", 0.2}}},
    {"24: fourth after the third bubbles", 24, {}, {3, 4}, {"pin3", "pin4"}, false, false,
     {{0, "OnBubble", 0.2}, {1, "OnBubble", 0.2}}},
    {"25: first pin alone sets the crocodile on", 25, {"Crocodile"}, {1}, {"pin1", "CrocoAttack"}, true},
    {"25: first after second and third", 25, {"Crocodile"}, {2, 3, 1}, {"pin2", "pin3", "pin1", "CrocoAttack"}, true,
     false, {{0, "OnBubble", 0.2}, {1, "OnBubbleLaval", 0.1}}},
    {"25: first after second and fourth", 25, {"Crocodile"}, {2, 4, 1}, {"pin2", "pin4", "pin1", "CrocoAttack"}, true,
     false, {{0, "OnBubble", 0.2}, {1, "OnBubbleLaval", 0.1}}},
    {"25: first after the third alone is safe", 25, {"Crocodile"}, {3, 1}, {"pin3", "pin1"}, false, false,
     {{0, "OnBubbleLaval", 0.1}}},
    {"25: no crocodile, no attack", 25, {}, {1}, {"pin1"}},
    {"25: third after the fourth is quiet", 25, {"Crocodile"}, {4, 3}, {"pin4", "pin3"}, false, false,
     {{0, "OnBubbleLaval", 0.1}}},
    {"26: second then third bubbles twice", 26, {}, {1, 2, 3, 4}, {"pin2", "pin3", "pin4"}, false, false,
     {{1, "OnBubble", 0.2}, {2, "OnBubble", 0.2}}},
    {"26: second then fourth bubbles twice", 26, {}, {2, 4, 3}, {"pin2", "pin3", "pin4"}, false, false,
     {{0, "OnBubble", 0.2}, {1, "OnBubble", 0.2}}},
    {"26: third without the second is quiet", 26, {}, {3}, {"pin3"}},
    {"27: a pull changes no static", 27, {}, {1, 2, 3, 4}, {}},
    {"28: first pin alone sets the dog on", 28, {}, {1}, {"pin1", "DogAttack"}, true},
    {"28: second pin alone sends the dog walking", 28, {}, {2}, {"pin2", "Dogwalk"}, true},
    {"28: third pin alone lets the dog walk without failing", 28, {}, {3}, {"pin3", "Dogwalk"}},
    {"28: third then the others are safe", 28, {}, {3, 1, 2}, {"pin3", "pin1", "pin2", "Dogwalk"}},
    {"29: first pin alone attacks", 29, {}, {1}, {"pin1", "VillanAttack"}, true},
    {"29: second pin first lets the villain walk without failing", 29, {}, {2, 1}, {"pin2", "pin1", "VillanWalk"}},
    {"30: second pin alone sends the dog walking", 30, {}, {2}, {"pin2", "DogWalk"}, true},
    {"30: third pin alone sets the dog on", 30, {}, {3}, {"pin3", "DogAttack"}, true},
    {"30: second after first and third sets the crocodile on", 30, {}, {1, 3, 2}, {"pin1", "pin3", "pin2", "CrocoAttack"},
     true},
    {"30: third after first and second sets the crocodile on", 30, {}, {1, 2, 3}, {"pin1", "pin2", "pin3", "CrocoAttack"},
     true},
    {"30: fourth first makes the rest safe", 30, {}, {4, 1, 2, 3}, {"pin1", "pin2", "pin3", "pin4"}},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PinCase. It puts the row's description into the failure output, which the test name, made only
// of level and index, does not carry.
void PrintTo(const PinCase& c, std::ostream* os) { *os << c.what; }

// Turns an entry of PinCase::present into a level object at the given x. The name serves as both
// prefab and object name, so it must match a prefab exactly. The entry must not be empty, because
// its last character is read.
Json threat(const std::string& spec, float x) {
  bool hit = spec.back() == '!';
  // The mark is stripped before the name is used: "Dog!" becomes a "Dog" whose HitMarker is
  // switched on, while "Dog" passes through unchanged with no override.
  std::string name = hit ? spec.substr(0, spec.size() - 1) : spec;
  Json o = prefab(name, name, {x, -2.7f, 1});
  if (hit) o["override"] = {{"HitMarker", {{"active", true}}}};
  return o;
}

// Holds no state of its own; it only ties the PinCase parameter to the test. Each row builds its
// own Level in the body.
class PinRules : public ::testing::TestWithParam<PinCase> {};

// Builds the same four-pin level for each row, adds the row's threats, pulls the pins through
// taps, then compares statics, the failed and cleared flags, and the bubbles. The bubbles come
// last because their due times are worked out from the recorded taps.
TEST_P(PinRules, PullsSetTheRulesStatics) {
  const PinCase& c = GetParam();
  Json o = frame();
  // The pins stand side by side at x = -1, 0, 1 and 2. The number in the name is what a row's
  // pulls refer to when the test taps.
  for (int i = 1; i <= 4; ++i) o.push_back(pin("PinParent" + std::to_string(i), {-2.0f + float(i), 2.5f, 2}, 0, 0.6f));
  float x = -1.5f;
  // x is raised before it is passed on, so the first threat stands at -0.5 and a second one would
  // stand at 0.5, one unit apart.
  for (auto& p : c.present) o.push_back(threat(p, x += 1.0f));
  Level lv(c.level, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.frames(2);
  for (int p : c.pulls) {
    lv.tap("PinParent" + std::to_string(p));
    // Longer than the longest delay in the table, 1.2 s, so a bubble has sounded before the next
    // pull and before the checks. A row with a longer delay needs a longer run here.
    lv.run(1.3);
  }

  std::string prefix = "Lv" + std::to_string(c.level) + ".";
  std::vector<std::string> got, want;
  // The list spans the statics of more than one level class, so it is narrowed to this level's.
  // The whole class name has to match, which keeps a row for level 2 from collecting statics of
  // Lv20.
  for (pf::LevelStatic* s : pf::LevelStatic::all())
    if (*s && prefix == std::string(s->cls()) + ".") got.push_back(s->name());
  for (auto& s : c.statics) want.push_back(s);
  // The order of the list of statics and the order written in the row carry no meaning, so both
  // are sorted; the comparison then reports missing and surplus names alike.
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  EXPECT_EQ(bool(pf::GameManager::isLevelFailed), c.failed);
  EXPECT_EQ(bool(pf::GameManager::isLevelClear), c.cleared);

  // Every pull was taken (the last one may be the one that failed).
  auto taps = lv.events("tap");
  // An ASSERT and not an EXPECT, because the loop below indexes taps by pull; going on with too
  // few taps would read past the end.
  ASSERT_EQ(taps.size(), c.pulls.size());
  auto bubbles = lv.events("sound", "method", "OnBubble");
  auto lava = lv.events("sound", "method", "OnBubbleLaval");
  // Joined so that the count covers both sounds. The result is no longer in order of time, which
  // is why each expected bubble is searched for and not matched by position.
  bubbles.insert(bubbles.end(), lava.begin(), lava.end());
  EXPECT_EQ(bubbles.size(), c.bubbles.size());
  for (const Bubble& b : c.bubbles) {
    // For pulls {1, 3, 2} and the bubble {1, "OnBubbleLaval", 0.5}, this takes the tap on pin 3.
    // If that was logged at 2.0, the sound is due at 2.5.
    double due = taps[size_t(b.pull)]["t"].get<double>() + b.after;
    bool found = std::any_of(bubbles.begin(), bubbles.end(), [&](const Json& s) {
      // The tolerance is one and a half frames at 60 frames a second, 0.025 s, since events can
      // only fall on frames: a sound due at 2.5 is accepted between 2.475 and 2.525.
      return s["method"] == b.method && std::fabs(s["t"].get<double>() - due) < 1.5 / 60;
    });
    EXPECT_TRUE(found) << b.method << " due at " << due;
  }
}

// Test names may hold only letters, digits and underscores, so the row's description with its
// colons and spaces cannot be used. The index keeps rows of one level apart: the first row is L2_0
// and the first of level 3 is L3_4. Inserting a row renames those after it, which matters to saved
// test filters.
std::string caseName(const ::testing::TestParamInfo<PinCase>& info) {
  std::string n = "L" + std::to_string(info.param.level) + "_" + std::to_string(info.index);
  return n;
}

// Each row becomes a test of its own, for example
// HeroLevels/PinRules.PullsSetTheRulesStatics/L2_0, so one failing rule does not hide the others
// and can be run alone.
INSTANTIATE_TEST_SUITE_P(HeroLevels, PinRules, ::testing::ValuesIn(kCases), caseName);

}  // namespace
