// Hero levels 11 to 20 played for real: for each level the pulls that clear
// it, and for each of its threats a wrong order with the outcome, the level
// statics and the hit markers it must leave. The edge cases of these level
// scripts are checked through plays, some stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <sstream>

#include "TraceHelpers.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"
#include "game/levels/hero/Lv11.h"
#include "game/levels/hero/Lv12.h"
#include "game/levels/hero/Lv19.h"
#include "game/levels/hero/Lv20.h"

using namespace pf;
using namespace pf::test;

namespace {

// Takes the pulls by value and moves them on. The empty default lets a stepped play start with no
// scheduled pull and make its own.
app::RunOptions options(int level, double seconds, std::vector<app::TapSpec> taps = {}) {
  return heroLevel(level, seconds, std::move(taps));
}

// Runs a whole play in one call and returns its result together with its trace. The default of 12
// seconds has to outlast the slowest row of the table: its last pull comes at 4.0 s, and the walk,
// the clear or fail sequence and the popup still have to follow it.
Traced play(int level, const std::vector<app::TapSpec>& taps, double seconds = 12) {
  return traced(options(level, seconds, taps), builtInContent());
}

// Turning the list into a set drops order and repeats, so a marker switched on twice counts once
// and the comparison with a row's hit set depends only on which characters were hit.
std::set<std::string> hitSet(const Traced& t) {
  auto v = hitMarkers(t);
  return {v.begin(), v.end()};
}

// Builds the tap for one pin: pull(2, 0.5) becomes a tap on "PinParent2" at 0.5 s of game time.
app::TapSpec pull(int pin, double at) { return {"PinParent" + std::to_string(pin), at}; }

// One row of the table. Both sets are compared for equality, so a static or marker too many fails
// the row just as a missing one does. Names must be spelled as the game spells them, as in
// "CorcoDie" or "Villan".
struct Case {
  const char* what;
  int level;
  std::vector<app::TapSpec> taps;
  const char* outcome;
  std::set<std::string> statics;  // exactly these threat and base statics end true
  std::set<std::string> hit;      // exactly these hit markers were switched on
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be reported as raw bytes instead of its level and story.
void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << ": " << c.what; }

class HeroLevels11to20 : public ::testing::TestWithParam<Case> {};

// Plays one row from start to end and then judges it from the trace and the final result only. The
// outcome, the statics and the markers are checked for every row; the popup checks depend on the
// kind of outcome.
TEST_P(HeroLevels11to20, PullsEndTheLevelAsItsStorySays) {
  const Case& c = GetParam();
  Traced t = play(c.level, c.taps);
  // A run that ended in an error has no meaningful outcome or statics, so the test stops here and
  // prints the error.
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;
  EXPECT_EQ(t.result.outcome, c.outcome);
  // Equality catches differences between orders that end alike. On level 19, lava before the shelf
  // clears without DogBase, while the shelf before the lava clears with it.
  EXPECT_EQ(threatStatics(t, c.level), c.statics);
  EXPECT_EQ(hitSet(t), c.hit);
  for (auto& tap : c.taps) {
    // Every pull of the table is taken: a refused tap would test another order.
    bool pulled = false;
    // A pull counts as taken when an OnPullpin sound lies within 0.02 s of it, slightly more than
    // one frame at 60 frames a second. The pulls in a row are at least 1.1 s apart, so one sound
    // can't vouch for two taps.
    for (auto& e : t.all("sound"))
      if (e["method"] == "OnPullpin" && std::abs(e["t"].get<double>() - tap.at) < 0.02) pulled = true;
    EXPECT_TRUE(pulled) << tap.object << "@" << tap.at << " was not pulled";
  }
  // A row with outcome "none" must leave no outcome event, and the others exactly one. The
  // std::string is needed because comparing two const char pointers with == would compare
  // addresses, not text.
  EXPECT_EQ(t.count("outcome"), std::string(c.outcome) == "none" ? 0 : 1);
  if (std::string(c.outcome) == "fail") {
    // A failed level must show both the failed animation and the failed popup, and at no time the
    // clear popup. Searching the trace also finds something that was shown and hidden again before
    // the end.
    EXPECT_TRUE(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}}));
    EXPECT_TRUE(t.first("show", {{"object", "LevelFrame/Popups/LevelFailedPopup"}}));
    EXPECT_FALSE(t.first("show", {{"object", "LevelFrame/Popups/LevelClearPopup"}}));
  } else if (std::string(c.outcome) == "clear") {
    // Looks for the flag being raised at any moment, not for its final value, so a failure that
    // was raised and then taken back would still be caught.
    EXPECT_FALSE(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
    EXPECT_TRUE(t.first("show", {{"object", "LevelFrame/Popups/LevelClearPopup"}}));
    // Here the level number starts from the level being played, so clearing level 14 must leave
    // 15.
    EXPECT_EQ(t.result.levelNo, c.level + 1);
  }
}

// The rows get no names of their own, so GoogleTest numbers them from 0 in table order. A row
// inserted in the middle shifts the numbers of those after it, which matters when a single row is
// run through a filter.
INSTANTIATE_TEST_SUITE_P(
    Levels, HeroLevels11to20,
    ::testing::Values(
        // Level 11: the bomb onto the dog first, then Rumo down the shaft.
        Case{"bomb, dog's floor, Rumo", 11, {pull(2, 0.5), pull(3, 1.6), pull(1, 2.7)}, "clear", {"DogDie", "RumoBase"}, {"Dog"}},
        Case{"bomb, Rumo, dog's floor", 11, {pull(2, 0.5), pull(1, 1.6), pull(3, 2.7)}, "clear", {"DogDie", "RumoBase"}, {"Dog"}},
        Case{"Rumo first: he drops onto the bomb", 11, {pull(1, 0.5)}, "fail", {"RumoDie"}, {"Rumo"}},
        Case{"the dog's floor first: it lands by Lanko and bites", 11, {pull(3, 0.5)}, "fail", {"DogAttack", "DogBase"}, {"Lanko"}},
        // Level 12: the weight onto the crocodile, then Lanko and the gate.
        Case{"weight, Lanko, gate", 12, {pull(2, 0.5), pull(1, 1.6), pull(4, 2.7)}, "clear", {"CorcoDie", "LankoBase"}, {"Crocodile"}},
        Case{"weight, gate, Lanko", 12, {pull(2, 0.5), pull(4, 1.6), pull(1, 2.7)}, "clear", {"CorcoDie", "LankoBase"}, {"Crocodile"}},
        Case{"Lanko first: the crocodile turns and bites", 12, {pull(1, 0.5)}, "fail", {"CrocoAttack", "LankoBase"}, {"Lanko"}},
        Case{"the weight's stop: it slides down onto Rumo", 12, {pull(3, 0.5)}, "fail", {"RumoDie"}, {"Rumo"}},
        Case{"the gate first: the crocodile walks to Rumo", 12, {pull(4, 0.5)}, "fail", {"CrocoWalk"}, {"Rumo"}},
        // Level 13: the dog onto the blade, then Rumo, then his gate.
        Case{"dog, Rumo, gate", 13, {pull(1, 0.5), pull(2, 1.6), pull(3, 2.7)}, "clear", {"DogDie", "RumoBase"}, {"Dog"}},
        Case{"dog, gate, Lanko's shelf, Rumo", 13, {pull(1, 0.5), pull(3, 1.6), pull(4, 2.7), pull(2, 3.8)}, "clear",
             {"DogDie", "RumoBase"}, {"Dog"}},
        Case{"Rumo onto the dog, then both onto the blade", 13, {pull(2, 0.5), pull(1, 1.6)}, "fail", {"DogDie", "RumoDie"},
             {"Dog", "Rumo"}},
        Case{"Rumo without the dog's pin: he waits on the dog", 13, {pull(2, 0.5), pull(3, 1.6), pull(4, 2.7)}, "none", {}, {}},
        // Level 14: the villain into the bomb, then Lanko.
        Case{"villain, then Lanko", 14, {pull(2, 0.5), pull(1, 2.2)}, "clear", {"VillanDie", "LankoBase"}, {"Villan"}},
        Case{"Lanko first: the bomb falls on Rumo", 14, {pull(1, 0.5)}, "fail", {"RumoDie", "LankoBase"}, {"Rumo"}},
        // Level 15: the water down both shelves onto the lava, then Rumo through the stone.
        Case{"water, shelf, Rumo", 15, {pull(2, 0.5), pull(3, 1.6), pull(1, 3.6)}, "clear", {"RumoBase"}, {}},
        Case{"shelf, water, Rumo", 15, {pull(3, 0.5), pull(2, 1.6), pull(1, 3.6)}, "clear", {"RumoBase"}, {}},
        Case{"the water still on its shelf: Rumo into the lava", 15, {pull(2, 0.5), pull(1, 1.6)}, "fail",
             {"RumoDie", "RumoBase"}, {"Rumo"}},
        Case{"Rumo into the lava", 15, {pull(1, 0.5)}, "fail", {"RumoDie", "RumoBase"}, {"Rumo"}},
        // Level 16: water on the lava, then Rumo; the basin's wall stays.
        Case{"water, Rumo", 16, {pull(3, 0.5), pull(1, 2.0)}, "clear", {"RumoBase"}, {}},
        Case{"water, wall, Rumo", 16, {pull(3, 0.5), pull(2, 2.0), pull(1, 3.1)}, "clear", {"RumoBase"}, {}},
        Case{"Rumo into the lava", 16, {pull(1, 0.5)}, "fail", {"RumoDie", "RumoBase"}, {"Rumo"}},
        Case{"the basin's wall: the lava runs onto Lanko", 16, {pull(2, 0.5)}, "fail", {"LankoDie"}, {"Lanko"}},
        // Level 17: the bomb rolls onto the snake, then Rumo.
        Case{"bomb, Rumo while the bomb still rolls", 17, {pull(2, 0.5), pull(1, 2.0)}, "clear", {"SnakeDie", "RumoBase"},
             {"Snake"}},
        Case{"bomb, Rumo once the snake is gone", 17, {pull(2, 0.5), pull(1, 4.0)}, "clear", {"SnakeDie", "RumoBase"},
             {"Snake"}},
        Case{"Rumo first: the snake strikes", 17, {pull(1, 0.5)}, "fail", {"RumoDie", "RumoBase"}, {"Rumo"}},
        // Level 18: the slabs wall the villain in, then both heroes drop.
        Case{"slabs, Lanko, Rumo", 18, {pull(1, 0.5), pull(2, 1.6), pull(4, 2.7)}, "clear", {"LankoBase", "RumoBase"}, {}},
        Case{"slabs, Rumo, Lanko", 18, {pull(1, 0.5), pull(4, 1.6), pull(2, 2.7)}, "clear", {"LankoBase", "RumoBase"}, {}},
        Case{"Lanko first: the villain runs at him", 18, {pull(2, 0.5)}, "fail", {"VillanWalk", "LankoBase"}, {"Lanko"}},
        Case{"Rumo's gate first", 18, {pull(3, 0.5)}, "fail", {"VillanAttack"}, {"Rumo"}},
        Case{"Rumo first", 18, {pull(4, 0.5)}, "fail", {"VillanAttack", "RumoBase"}, {"Rumo"}},
        Case{"slabs, then Rumo's gate", 18, {pull(1, 0.5), pull(3, 1.6)}, "fail", {"VillanAttack"}, {"Rumo"}},
        // Level 19: lava onto the dog, the shelf, then Lanko sets off.
        Case{"lava, shelf, Lanko", 19, {pull(1, 0.5), pull(3, 1.6), pull(2, 2.7)}, "clear",
             {"RumoBase", "LankoWalk", "LankoBase"}, {"Dog"}},
        Case{"shelf, lava, Lanko", 19, {pull(3, 0.5), pull(1, 1.6), pull(2, 4.0)}, "clear",
             {"RumoBase", "DogBase", "LankoWalk", "LankoBase"}, {"Dog"}},
        Case{"Lanko's gate first: the dog walks over and bites", 19, {pull(2, 0.5)}, "fail",
             {"RumoBase", "Dogwalk", "DogBase"}, {"Lanko"}},
        Case{"lava, then Lanko's gate: the lava runs onto Lanko", 19, {pull(1, 0.5), pull(2, 1.6)}, "fail",
             {"RumoBase", "LankoDie"}, {"Dog", "Lanko"}},
        Case{"lava in the pit, then Rumo's gate", 19, {pull(1, 0.5), pull(3, 1.6), pull(4, 2.7)}, "fail",
             {"RumoBase", "RumoDie"}, {"Dog", "Rumo"}},
        Case{"shelf, then Rumo's gate: the dog bites Rumo", 19, {pull(3, 0.5), pull(4, 1.6)}, "fail",
             {"RumoBase", "DogBase", "DogAttack"}, {"Rumo"}},
        Case{"Rumo's gate, then the shelf", 19, {pull(4, 0.5), pull(3, 1.6)}, "fail", {"RumoBase", "DogBase", "DogAttack"},
             {"Rumo"}},
        Case{"shelf, then Lanko's gate: Lanko walks into the dog's reach", 19, {pull(3, 0.5), pull(2, 1.6)}, "fail",
             {"RumoBase", "DogBase", "LankoWalk", "LankoBase"}, {"Lanko"}},
        // Level 20: water, Rumo, the basin's gate; Lanko's own pin stays.
        Case{"water, Rumo, gate", 20, {pull(4, 0.5), pull(2, 1.6), pull(3, 2.7)}, "clear", {"RumoBase", "LankoBase"}, {}},
        Case{"gate, water once the lava has settled, Rumo", 20, {pull(3, 0.5), pull(4, 2.5), pull(2, 4.0)}, "clear",
             {"RumoBase", "LankoBase"}, {}},
        Case{"Rumo into the lava", 20, {pull(2, 0.5)}, "fail", {"RumoDie", "RumoBase"}, {"Rumo"}},
        Case{"Lanko's pin, then the water: the crocodile turns", 20, {pull(1, 0.5), pull(4, 1.6)}, "fail", {"CrocoAttack"},
             {"Lanko"}},
        Case{"water, then Lanko's pin", 20, {pull(4, 0.5), pull(1, 1.6)}, "fail", {"CrocoAttack"}, {"Lanko"}}));

// --- plays stepped frame by frame ---------------------------------------------------

struct Stepped : SteppedPlay {
  // Zero seconds and no taps, because the test itself decides when frames run and when pins are
  // pulled.
  explicit Stepped(int level) : SteppedPlay(options(level, 0)) {}
};

// Checks that this death runs through one timed sequence: animation one second after the death,
// flag and popup one second after that. A death at 0.5 s would give 1.5 s and 2.5 s.
TEST(HeroLevel11, ABombedRumoFailsThroughTheFailSequenceAlone) {
  // No pin pulled: a bomb dropped onto Rumo where he stands.
  Stepped p(11);
  ASSERT_TRUE(p.ok);
  GameObject* rumo = p.find("Rumo");
  ASSERT_TRUE(rumo);
  Vec3 at = rumo->position();
  // The bomb starts one unit above Rumo at his own x, so it falls straight onto him without any
  // pin being involved.
  p.s.engine().instantiate("Bomb", {at.x, at.y + 1.0f, 1.5f});
  p.until(1.0);
  ASSERT_TRUE(Lv11::RumoDie);
  // The flag is read at 1.0 s, which is before the earliest moment the sequence can raise it,
  // since that comes two seconds after the death.
  EXPECT_FALSE(GameManager::isLevelFailed) << "the bomb's death raises no failure of its own";
  p.until(6);
  Traced& t = p.finish();
  double death = timeOf(t.first("anim", {{"object", "Rumo"}, {"clip", "Death"}}));
  ASSERT_GT(death, 0);
  // The black skin is read from the event that starts the Death clip, so the skin has to be in
  // place by then and not some frames later.
  EXPECT_EQ(t.first("anim", {{"object", "Rumo"}, {"clip", "Death"}})->at("skin"), "black");
  EXPECT_TRUE(t.first("show", {{"object", "LevelFrame/Effects/Exp"}}));
  EXPECT_NEAR(timeOf(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}})), death + 1.0, 0.02);
  // The failure is first raised by the controller, with the popup.
  double failed = timeOf(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
  EXPECT_NEAR(failed, death + 2.0, 0.02);
  // A tolerance of 1e-6 s is far below one frame, so the popup and the flag must come in the same
  // frame.
  EXPECT_NEAR(timeOf(t.first("show", {{"object", "LevelFrame/Popups/LevelFailedPopup"}})), failed, 1e-6);
  EXPECT_EQ(t.result.outcome, "fail");
}

// Forces a clear and a crush into the same play. Both sequences may start, but the play must still
// hand over a single outcome and show a single end popup.
TEST(HeroLevel12, RumoCrushedAfterTheClearWasAnnouncedEndsWithOneOutcome) {
  Stepped p(12);
  ASSERT_TRUE(p.ok);
  p.pull(2, 0.5);
  p.pull(1, 1.6);
  p.pull(4, 2.7);
  while (!GameManager::isLevelClear && p.s.time() < 8) p.s.frame();
  // The loop before this gives up at 8 s, so a level that doesn't clear fails here instead of
  // hanging the test.
  ASSERT_TRUE(GameManager::isLevelClear);
  // Lanko is on his way: a second weight comes down on Rumo.
  Vec3 at = p.find("Rumo")->position();
  // The weight is dropped 1.2 units above the place where Rumo stands at this moment, and the next
  // second of play gives it time to fall.
  p.s.engine().instantiate("Weight", {at.x, at.y + 1.2f, 1.5f});
  p.until(p.s.time() + 1.0);
  EXPECT_TRUE(Lv12::RumoDie);
  p.until(12);
  Traced& t = p.finish();
  EXPECT_TRUE(t.first("anim", {{"object", "Rumo"}, {"clip", "Death"}}));
  EXPECT_TRUE(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}})) << "the crush has no clear test";
  // Lanko's walk has no fail test: it still arrives and cheers.
  EXPECT_TRUE(t.first("anim", {{"object", "Lanko"}, {"clip", "Happy"}}));
  EXPECT_EQ(t.count("outcome"), 1);
  // The two popups are added up because the test does not care which one wins, only that the other
  // stays away.
  int popups = t.count("show", {{"object", "LevelFrame/Popups/LevelClearPopup"}}) +
               t.count("show", {{"object", "LevelFrame/Popups/LevelFailedPopup"}});
  EXPECT_EQ(popups, 1);
}

// Follows the walk one frame at a time, since a direction that flips back for a single frame would
// not show in the end position.
TEST(HeroLevel13, RumoFacesLeftInEveryFrameOfHisWalk) {
  Stepped p(13);
  ASSERT_TRUE(p.ok);
  GameObject* rumo = p.find("Rumo");
  ASSERT_TRUE(rumo);
  // He starts with a positive x scale, so the negative one checked during the walk proves that the
  // walk turned him.
  EXPECT_GT(rumo->localScale().x, 0);
  p.pull(1, 0.5);
  p.pull(2, 1.6);
  p.pull(3, 2.7);
  while (!GameManager::isLevelClear && p.s.time() < 8) p.s.frame();
  ASSERT_TRUE(GameManager::isLevelClear);
  int frames = 0;
  // Starting one unit to the right of him makes the first comparison pass; from the second round
  // on, each frame must have moved him further left.
  float lastX = rumo->position().x + 1;
  float target = p.find("Target")->position().x;
  while (rumo->position().x > target && p.s.time() < 12) {
    EXPECT_FLOAT_EQ(rumo->localScale().x, -0.7f);
    EXPECT_FLOAT_EQ(rumo->localScale().y, 0.7f);
    EXPECT_LT(rumo->position().x, lastX);
    lastX = rumo->position().x;
    p.s.frame();
    ++frames;
  }
  // Guards against a loop that ends at once and checks nothing. More than 30 frames means over
  // half a second of walking was seen.
  EXPECT_GT(frames, 30);
  // The loop can also end through its 12 s limit, and then this line fails because he is still
  // short of the target.
  EXPECT_LE(rumo->position().x, target);
}

// Sorts each "walk" log line by its time into before pin two, between the pins, and from pin one
// on. Only the middle group may hold any.
TEST(HeroLevel14, TheWalkLineIsWrittenInEveryFrameBetweenPinTwoAndPinOne) {
  Traced t = play(14, {pull(2, 0.5), pull(1, 2.2)}, 6);
  ASSERT_EQ(t.result.outcome, "clear");
  int before = 0, during = 0, after = 0;
  for (auto& e : t.all("log")) {
    if (e["text"] != "walk") continue;
    double at = e["t"];
    // The 1e-6 absorbs rounding, so a line logged in the very frame of a pull belongs to the
    // period that the pull opens.
    if (at < 0.5 - 1e-6) ++before;
    else if (at < 2.2 - 1e-6) ++during;
    else ++after;
  }
  EXPECT_EQ(before, 0);
  // 1.7 s at 60 frames a second is 102 lines; the tolerance of 1.5 accepts 101 to 103, which
  // covers a frame gained or lost at either end.
  EXPECT_NEAR(during, (2.2 - 0.5) * 60, 1.5);
  EXPECT_EQ(after, 0);
}

TEST(HeroLevel17, PinOneAfterTheBombIsGoneClearsAtOnce) {
  Traced t = play(17, {pull(2, 0.5), pull(1, 3.2)}, 8);
  ASSERT_EQ(t.result.outcome, "clear");
  double bombGone = timeOf(t.first("destroy", {{"object", "Bomb"}}));
  ASSERT_GT(bombGone, 0);
  // The test only means something if the bomb has gone before pin one is pulled at 3.2 s, so that
  // order is asserted before the clear time is looked at.
  ASSERT_LT(bombGone, 3.2);
  EXPECT_NEAR(timeOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}})), 3.2, 1e-6);
  // The cheer waits for Rumo on his base and the snake gone.
  double landed = timeOf(t.first("static", {{"name", "RumoBase"}, {"value", true}}));
  double snakeGone = timeOf(t.first("destroy", {{"object", "Snake"}}));
  double cheer = timeOf(t.first("anim", {{"object", "Rumo"}, {"clip", "Happy"}}));
  // The cheer is tied to the later of the two events and may follow it by less than 0.05 s, which
  // is three frames at 60 a second.
  EXPECT_GE(cheer, std::max(landed, snakeGone));
  EXPECT_LT(cheer, std::max(landed, snakeGone) + 0.05);
}

// Runs three separate plays, one for each way to provoke the strike, and checks that each gives
// exactly one attack after its own delay.
TEST(HeroLevel18, EachStrikeVariantAloneTakesTheVillainsBodyAway) {
  struct Variant {
    std::vector<int> pins;
    double delay;  // from the failing pull to the strike
  };
  for (const Variant& v : {Variant{{3}, 0.3}, Variant{{4}, 1.0}, Variant{{1, 3}, 0.5}}) {
    Stepped p(18);
    ASSERT_TRUE(p.ok);
    double at = 0.5;
    for (int pin : v.pins) {
      p.pull(pin, at);
      // The step also runs after the last pull, so the time of the failing pull is one step back.
      // For pins 1 and 3 the pulls come at 0.5 and 1.6 s, the variable ends at 2.7, and the strike
      // is due at 1.6 + 0.5 = 2.1 s.
      at += 1.1;
    }
    double failing = at - 1.1;
    GameObject* villan = p.find("Villan");
    ASSERT_TRUE(villan);
    // Checked straight after the last pull, well before the strike is due, so the body must go
    // with the pull and not with the attack. The delays differ, so printing one tells which
    // variant failed.
    EXPECT_FALSE(villan->getComponent<RigidBody2D>()) << v.delay;
    EXPECT_FALSE(villan->getComponent<BoxCollider2D>()) << v.delay;
    p.until(6);
    Traced& t = p.finish();
    EXPECT_EQ(t.count("anim", {{"object", "Villan"}, {"clip", "Attack"}}), 1) << v.delay;
    EXPECT_NEAR(timeOf(t.first("anim", {{"object", "Villan"}, {"clip", "Attack"}})), failing + v.delay, 0.02);
    EXPECT_TRUE(t.first("anim", {{"object", "Rumo"}, {"clip", "Death"}}));
    EXPECT_FALSE(t.first("anim", {{"object", "Lanko"}, {"clip", "Death"}}));
    EXPECT_EQ(t.result.outcome, "fail");
  }
}

// Pins down which of the two characters loses its body when the dog sets off: Lanko does, while
// the dog keeps both body and collider.
TEST(HeroLevel19, TheDogsWalkTakesLankosPhysicsNotTheDogs) {
  Stepped p(19);
  ASSERT_TRUE(p.ok);
  p.pull(2, 0.5);
  // One more frame runs after the pull before the static and the components are read.
  p.s.frame();
  ASSERT_TRUE(Lv19::Dogwalk);
  GameObject* lanko = p.find("Lanko");
  GameObject* dog = p.find("Dog");
  ASSERT_TRUE(lanko && dog);
  EXPECT_FALSE(lanko->getComponent<RigidBody2D>());
  EXPECT_FALSE(lanko->getComponent<Collider2D>());
  EXPECT_TRUE(dog->getComponent<RigidBody2D>());
  EXPECT_TRUE(dog->getComponent<Collider2D>());
}

// The clear must not freeze Lanko where he stands: he goes on to his mark and stops there.
TEST(HeroLevel19, LankoKeepsWalkingToTargetTwoAfterTheClear) {
  Stepped p(19);
  ASSERT_TRUE(p.ok);
  p.pull(1, 0.5);
  p.pull(3, 1.6);
  p.pull(2, 2.7);
  while (!GameManager::isLevelClear && p.s.time() < 8) p.s.frame();
  ASSERT_TRUE(Lv19::LankoBase && Lv19::RumoBase);
  GameObject* lanko = p.find("Lanko");
  float target = p.find("Target2")->position().x;
  EXPECT_LT(lanko->position().x, target) << "the clear came before Lanko reached his mark";
  p.until(p.s.time() + 2);
  EXPECT_GE(lanko->position().x, target);
  // Less than 0.05 past the mark after two more seconds shows that he stopped, rather than just
  // passed by.
  EXPECT_LT(lanko->position().x, target + 0.05f);
}

// Notes the frame in which Lanko reaches his mark and the frame in which he lands, then checks
// that the cheer waited for the second.
TEST(HeroLevel20, ArrivingBeforeLandingClearsOnlyOnceLankoIsOnItsBase) {
  Stepped p(20);
  ASSERT_TRUE(p.ok);
  p.pull(4, 0.5);
  p.pull(2, 1.6);
  p.pull(3, 2.7);
  GameObject* lanko = p.find("Lanko");
  float target = p.find("Target")->position().x;
  // The value -1 means not seen yet, so the assertions after the loop also catch an arrival or a
  // landing that did not happen before 8 s.
  double arrived = -1, landed = -1;
  while (p.s.time() < 8 && landed < 0) {
    p.s.frame();
    if (arrived < 0 && lanko->position().x <= target) arrived = p.s.time();
    if (Lv20::LankoBase) landed = p.s.time();
  }
  ASSERT_GT(arrived, 0);
  // If both happened in one frame the two times would be equal and this would fail, so the case
  // under test is known to have occurred.
  ASSERT_GT(landed, arrived) << "this layout lets Lanko reach his mark while still falling";
  p.until(10);
  Traced& t = p.finish();
  // The cheer comes in the very frame Lanko lands on his base.
  double cheer = timeOf(t.first("anim", {{"object", "Lanko"}, {"clip", "Happy"}}));
  EXPECT_NEAR(cheer, timeOf(t.first("static", {{"name", "LankoBase"}, {"value", true}})), 1e-6);
  EXPECT_EQ(t.result.outcome, "clear");
}

}  // namespace
