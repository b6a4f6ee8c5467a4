// Sheep levels 11 to 20 played for real: for each level the pulls that
// clear it, and for each way it fails a wrong order with the outcome, the
// level statics and the death markers it must leave. The edge cases of
// these level scripts run through sessions stepped frame by frame; where no
// layout can bring a case about (every pin out with the snow man still
// standing), the level statics are set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>

#include "SheepPlays.h"
#include "TraceHelpers.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level11.h"
#include "game/levels/sheep/Level14.h"
#include "game/levels/sheep/Level15.h"
#include "game/levels/sheep/Level16.h"
#include "game/levels/sheep/Level18.h"
#include "game/levels/sheep/Level19.h"
#include "game/levels/sheep/Level20.h"

using namespace pf;
using namespace pf::test;

namespace {

constexpr double kFrame = 1.0 / 60;

// The pins in this order, 1.5 s apart from 0.5 s on: time for what each
// releases to come to rest, as a player would wait.
std::vector<app::TapSpec> pulls(const std::vector<int>& pins) {
  std::vector<app::TapSpec> taps;
  for (size_t i = 0; i < pins.size(); ++i) taps.push_back({"PinParent" + std::to_string(pins[i]), 0.5 + 1.5 * double(i)});
  return taps;
}

Traced play(int n, const std::vector<int>& pins, double seconds = 12) {
  return traced(sheepLevel(n, seconds, pulls(pins)), builtInContent());
}

json anim(const char* object, const char* clip) { return {{"object", object}, {"clip", clip}}; }
json staticOn(const char* name) { return {{"name", name}, {"value", true}}; }

// --- the level table ------------------------------------------------------------------

struct Case {
  const char* what;
  int level;
  std::vector<int> pins;
  const char* outcome;
  std::set<std::string> statics;  // exactly these of the level's own statics end true
  std::set<std::string> marked;   // exactly these characters show a death marker
};

void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << ": " << c.what; }

class SheepLevels11to20 : public ::testing::TestWithParam<Case> {};

TEST_P(SheepLevels11to20, PullsEndTheLevelAsItsStorySays) {
  const Case& c = GetParam();
  Traced t = play(c.level, c.pins);
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;
  EXPECT_EQ(t.result.outcome, c.outcome);
  EXPECT_EQ(levelStatics(t, c.level), c.statics);
  EXPECT_EQ(marked(t), c.marked);
  // Every pull of the table is taken: a refused tap would test another order.
  for (auto& tap : pulls(c.pins)) EXPECT_TRUE(pulledAt(t, tap.at)) << tap.object << "@" << tap.at << " was not pulled";
  EXPECT_EQ(t.count("outcome"), 1);
  if (std::string(c.outcome) == "fail") {
    EXPECT_TRUE(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}}));
    EXPECT_TRUE(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/LevelFailedPopup"}}));
    EXPECT_FALSE(t.first("outcome", {{"result", "clear"}}));
  } else {
    EXPECT_FALSE(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
    EXPECT_TRUE(t.first("show", {{"object", "Hearts"}}));
    EXPECT_EQ(t.result.levelNo, c.level + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SheepLevels11to20,
    ::testing::Values(
        // Level 11: the lava into the pit and the snow man down into it, then the two gates.
        Case{"lava, snow man, the big sheep's gate, the lamb's", 11, {1, 2, 3, 4}, "clear", {"isBaserun", "SheepBase"}, {}},
        Case{"snow man, lava, the lamb's gate, the big sheep's", 11, {2, 1, 4, 3}, "clear", {"isBaserun", "SheepBase"}, {}},
        Case{"the big sheep's gate first: the snow man runs at it", 11, {3}, "fail", {"isRunMan"}, {"Sheep"}},
        Case{"snow man down, then the gate: the big sheep runs into it", 11, {2, 3}, "fail",
             {"BigsheepRunMan", "isBaserun", "SheepBase"}, {"Sheep"}},
        Case{"snow man down with the lamb's gate: it goes for the lamb", 11, {2, 4}, "fail", {"isBaserun"},
             {"Smallsheep"}},
        Case{"lava, then the gate with the snow man's perch in", 11, {1, 3}, "fail", {}, {"Sheep"}},
        Case{"the lamb's gate, then the lava: it runs to the lamb", 11, {4, 1}, "fail", {"issmallsheepdie"},
             {"Smallsheep"}},
        // Level 12: the lava melts the snow man between the bases, then the sheep come down.
        Case{"lava, the lamb's floors, the big sheep", 12, {1, 2, 4, 3}, "clear", {"Bigsheepbase", "ismanattechsmallsheep"},
             {}},
        Case{"lamb's top floor, lava, big sheep, lamb's last floor", 12, {2, 1, 3, 4}, "clear",
             {"Bigsheepbase", "ismanattechsmallsheep"}, {}},
        Case{"both lamb floors first: the snow man strikes it", 12, {2, 4}, "fail", {"ismanattechsmallsheep"},
             {"Smallsheep"}},
        Case{"the big sheep first: it lands against the snow man", 12, {3}, "fail", {"Bigsheepbase"}, {"Sheep"}},
        // Level 13: only pin 1, and first.
        Case{"the big sheep's floor first", 13, {1}, "clear", {"Bigsheepbase"}, {}},
        Case{"the lava over the lamb", 13, {2}, "fail", {"issmallsheepcoll"}, {"Smallsheep"}},
        Case{"the rock over the big sheep", 13, {3}, "fail", {"isbigsheepcoll"}, {"Sheep"}},
        // Level 14: the water onto the basin, then the big sheep down through it.
        Case{"water, big sheep, the basin's left floor", 14, {2, 1, 3}, "clear", {"Bigsheepbase"}, {}},
        Case{"water, both floors, big sheep", 14, {2, 3, 4, 1}, "clear", {"Bigsheepbase"}, {}},
        Case{"the big sheep into the lava", 14, {1}, "fail", {"bisheepdie"}, {"Sheep"}},
        Case{"the basin's left floor: the lava runs to the lamb", 14, {3}, "fail", {"smallsheepdie"}, {"Smallsheep"}},
        Case{"the basin's right floor: the lava onto the lamb", 14, {4}, "fail", {"smallsheepdie"}, {"Smallsheep"}},
        // Level 15: the water onto the lava over the lamb; the big sheep any time.
        Case{"water, big sheep, lava's floor", 15, {1, 3, 2}, "clear", {"Bigsheepcoll"}, {}},
        Case{"big sheep, water, lava's floor", 15, {3, 1, 2}, "clear", {"Bigsheepcoll"}, {}},
        Case{"the lava onto the lamb", 15, {2}, "fail", {"smallsheepdie"}, {"Smallsheep"}},
        // Level 16: the chicken for the dog first.
        Case{"chicken, big sheep, lamb", 16, {2, 1, 3}, "clear", {"Dogeat", "Chikenbase", "Bigsheepbase", "smallsheepbase"},
             {}},
        Case{"chicken, lamb, big sheep", 16, {2, 3, 1}, "clear", {"Dogeat", "Chikenbase", "Bigsheepbase", "smallsheepbase"},
             {}},
        Case{"the big sheep first: the dog bites it", 16, {1}, "fail", {"bigsheepdie", "Bigsheepbase"}, {"Sheep"}},
        Case{"the lamb first: the dog bites it", 16, {3}, "fail", {"samllsheepdie", "smallsheepbase"}, {"Smallsheep"}},
        // Level 17: pins 1 to 4 in a safe order, never the snake's gate.
        Case{"lava out, water, big sheep, water", 17, {2, 3, 1, 4}, "clear", {"Bigsheepbase"}, {}},
        Case{"water, water, big sheep, lava out", 17, {3, 4, 1, 2}, "clear", {"Bigsheepbase"}, {}},
        Case{"the big sheep into the lava", 17, {1}, "fail", {"isbigdie"}, {"Sheep"}},
        Case{"pins 2 and 4 with 1 and 3 in", 17, {2, 4}, "fail", {}, {"Smallsheep"}},
        Case{"the snake's gate", 17, {5}, "fail", {}, {"Smallsheep"}},
        Case{"the snake's gate with the big sheep home", 17, {3, 1, 2, 5}, "fail", {"Bigsheepbase"}, {"Smallsheep"}},
        // Level 18: the lava onto the lion and the water onto the lava, then the sheep.
        Case{"lava, water, big sheep, lamb", 18, {4, 1, 3, 2}, "clear", {"Bigsheepbase1", "smallsheepbase"}, {"Lion"}},
        Case{"lava, big sheep, water, lamb", 18, {4, 3, 1, 2}, "clear", {"Bigsheepbase1", "smallsheepbase"}, {"Lion"}},
        Case{"the big sheep by the living lion", 18, {3}, "fail", {"Bigsheepbase1"}, {"Sheep"}},
        Case{"the lamb by the living lion", 18, {2}, "fail", {"smallsheepbase"}, {"Smallsheep"}},
        Case{"the water first cools the lava in its tank: the lion lives", 18, {1, 4, 3}, "fail", {"Bigsheepbase1"},
             {"Sheep"}},
        // Level 19: the snake onto the dog, the bomb onto the snake, then the gate.
        Case{"snake, bomb, gate", 19, {1, 2, 3}, "clear", {"Dogdie", "DodSnakeDie", "isbomb", "smallheepbase"},
             {"Dog", "Snake"}},
        Case{"the gate on the living dog", 19, {3}, "fail", {}, {"Sheep"}},
        Case{"the snake kills the dog, then the gate: the snake comes", 19, {1, 3}, "fail", {"Dogdie", "DodSnakeDie"},
             {"Dog", "Sheep"}},
        Case{"the bomb takes the snake first: the dog lives", 19, {2, 1, 3}, "fail", {"isbomb"}, {"Snake", "Sheep"}},
        // Level 20: the lion into the bomb, then the big sheep down; the trough any time.
        Case{"lion, big sheep", 20, {3, 2}, "clear", {"isbomb", "Bigsheepbase"}, {"Lion"}},
        Case{"trough, lion, big sheep", 20, {1, 3, 2}, "clear", {"isbomb", "Bigsheepbase"}, {"Lion"}},
        Case{"the big sheep onto the bomb", 20, {2}, "fail", {"isbomb", "Bigsheepbase"}, {"Sheep"}},
        Case{"trough, then the big sheep onto the bomb", 20, {1, 2}, "fail", {"isbomb", "Bigsheepbase"}, {"Sheep"}}));

// --- plays stepped frame by frame ---------------------------------------------------

struct Stepped : SteppedPlay {
  explicit Stepped(int level) : SteppedPlay(sheepLevel(level, 0)) {}
  GameObject* tagged(const std::string& tag) { return s.engine().findWithTag(tag); }
  // Takes every lava drop away (at the end of this frame).
  void clearLava() {
    GameObject* lava = find("LavaParent");
    ASSERT_TRUE(lava);
    for (size_t i = 0; i < lava->childCount(); ++i) s.engine().destroy(lava->child(i));
  }
};

TEST(SheepLevel11, EveryPinOutAndNoLavaIsNotEnoughWhileTheSnowManStands) {
  Stepped p(11);
  ASSERT_TRUE(p.ok);
  // No layout leaves the snow man standing with every pin out: set it so.
  p.clearLava();
  Level11::pin1 = true;
  Level11::pin2 = true;
  Level11::pin3 = true;
  Level11::pin4 = true;
  GameObject* sheep = p.tagged("Player");
  GameObject* man = p.find("SnowMan");
  ASSERT_TRUE(sheep && man);
  float x = sheep->position().x;
  p.until(1.5);
  EXPECT_FLOAT_EQ(sheep->position().x, x) << "the big sheep walked with the snow man in the scene";
  // Gone, even switched off, it no longer holds the sheep back.
  man->setActive(false);
  p.until(1.7);
  EXPECT_LT(sheep->position().x, x);
}

TEST(SheepLevel11, TheBigSheepWalksLeftUntilItsBaseThenTurnsRightToTheLamb) {
  Stepped p(11);
  ASSERT_TRUE(p.ok);
  GameObject* sheep = p.tagged("Player");
  float targetman3 = p.find("Targetman3")->position().x, targetman2 = p.find("Targetman2")->position().x;
  EXPECT_LT(sheep->localScale().x, 0) << "it looks left, the way it first walks";
  for (int pin : {1, 2, 3, 4}) p.pull(pin, 0.5 + 1.5 * (pin - 1));
  // Leftward until it has landed: every step left, never past Targetman3.
  float last = sheep->position().x;
  ASSERT_TRUE(p.runUntil([&] {
    if (!Level11::SheepBase) {
      EXPECT_LE(sheep->position().x, last + 1e-4f);
      EXPECT_GE(sheep->position().x, targetman3 - 0.02f);
      EXPECT_LT(sheep->localScale().x, 0);
      last = sheep->position().x;
    }
    return bool(Level11::SheepBase);
  }, 10));
  p.s.frame();
  EXPECT_GT(sheep->localScale().x, 0) << "on its base it turns to the lamb";
  EXPECT_FLOAT_EQ(std::abs(sheep->localScale().x), sheep->localScale().y) << "at its own size";
  ASSERT_TRUE(p.runUntil([&] { return bool(GameManager::isLevelClear); }, 14));
  EXPECT_GE(sheep->position().x, targetman2);
  EXPECT_LT(sheep->position().x, targetman2 + 0.05f);
  p.until(p.s.time() + 0.5);
  Traced& t = p.finish();
  // The level's own clear: "clear" first, then the lamb's bleat and the hearts.
  const json* line = t.first("log", {{"text", "clear"}});
  ASSERT_TRUE(line);
  EXPECT_NEAR(timeOf(t.first("show", {{"object", "Hearts"}})), timeOf(line), 1e-6);
  EXPECT_EQ(t.count("outcome", {{"result", "clear"}}), 1);
}

TEST(SheepLevel11, TheSnowManMeltsInTheLavaWithSteamAndAHissAndTheLavaTurnsToStone) {
  Traced t = play(11, {2, 1}, 5);
  double hiss = timeOf(t.first("sound", {{"method", "OnLavaMix"}}));
  ASSERT_GT(hiss, 2.0);
  EXPECT_NEAR(timeOf(t.first("anim", anim("SnowMan", "die"))), hiss, 1e-6);
  EXPECT_NEAR(timeOf(t.first("destroy", {{"object", "SnowMan"}})), hiss + 0.8, 2 * kFrame);
  // Every drop of the lava turns and is cleared away, one a frame.
  int drops = 0;
  for (auto& e : t.all("destroy"))
    if (e["object"].get<std::string>().rfind("LavaParent/", 0) == 0) ++drops;
  EXPECT_EQ(drops, 10);
}

TEST(SheepLevel11, TheSnowMansBlowKillsTheBigSheepHalfASecondLater) {
  Traced t = play(11, {3}, 6);
  double blow = timeOf(t.first("anim", anim("SnowMan", "Attack")));
  ASSERT_GT(blow, 0.5);
  EXPECT_NEAR(timeOf(t.first("sound", {{"method", "OnMonster"}})), blow, 1e-6);
  EXPECT_NEAR(timeOf(t.first("anim", anim("SnowMan", "ideal"))), blow + 1.0, 2 * kFrame);
  double death = timeOf(t.first("anim", anim("Sheep", "11-die")));
  EXPECT_NEAR(death, blow + 0.5, 2 * kFrame);
  EXPECT_NEAR(timeOf(t.first("show", {{"object", "Sheep/Soul"}})), death, 1e-6);
  EXPECT_NEAR(timeOf(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}})), death + 0.8, 2 * kFrame);
  EXPECT_NEAR(timeOf(t.first("outcome", {{"result", "fail"}})), death + 1.8, 3 * kFrame);
}

TEST(SheepLevel13, PinOneFirstAnnouncesTheClearAndTheSheepStillLandsAndWalks) {
  Traced t = play(13, {1}, 6);
  double announced = timeOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
  EXPECT_NEAR(announced, 0.5, 1e-6);
  double landed = timeOf(t.first("static", staticOn("Bigsheepbase")));
  EXPECT_GT(landed, announced + 0.3);
  double run = timeOf(t.first("anim", anim("Sheep", "4-running sheep")));
  EXPECT_GE(run, landed);
  double jump = timeOf(t.first("anim", anim("Sheep", "5-jumping sheep")));
  EXPECT_GT(jump, run + 0.3) << "the clear sequence waits for the walk to Target1";
  EXPECT_NEAR(timeOf(t.first("outcome", {{"result", "clear"}})), jump + 0.3, 2 * kFrame);
  // The pulls that follow the announcement are refused.
  Traced more = traced(sheepLevel(13, 6, {{"PinParent1", 0.5}, {"PinParent2", 1.6}}), builtInContent());
  EXPECT_FALSE(pulledAt(more, 1.6));
  EXPECT_EQ(more.result.outcome, "clear");
}

TEST(SheepLevel14, OnItsBaseWithNoLavaTheBigSheepWalksWhateverThePinsAndSaysSoEveryFrame) {
  // Pin 4 stays in: the walk does not ask for it.
  Traced t = play(14, {2, 1, 3}, 8);
  ASSERT_EQ(t.result.outcome, "clear");
  EXPECT_FALSE(pulledAt(t, 5.0));
  double landed = timeOf(t.first("static", staticOn("Bigsheepbase")));
  double arrived = timeOf(t.first("anim", anim("Sheep", "5-jumping sheep")));
  ASSERT_GT(landed, 0);
  ASSERT_GT(arrived, landed);
  double cleared = timeOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
  // Its own line every frame of that state (and the walk's per step).
  int lines = 0;
  for (auto& e : t.all("log"))
    if (e["text"] == "LevelWalk Here..." && e["t"].get<double>() > landed - 1e-6 && e["t"].get<double>() < cleared - 1e-6)
      ++lines;
  int frames = int(std::round((cleared - landed) / kFrame));
  EXPECT_GE(lines, frames);
  EXPECT_LE(lines, 2 * frames + 2);
}

TEST(SheepLevel14, APullOfPinOneIntoTheLavaEndsThroughTheBurn) {
  Traced t = play(14, {1}, 6);
  double pull = 0.5;
  double burn = timeOf(t.first("static", staticOn("bisheepdie")));
  ASSERT_GT(burn, pull);
  EXPECT_NEAR(timeOf(t.first("anim", anim("Sheep", "11-die"))), burn, 1e-6);
  // The burn's own fail sequence, not the no-dead-level line's later one.
  EXPECT_NEAR(timeOf(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}})), burn + 1, 2 * kFrame);
  EXPECT_EQ(t.count("anim", anim("Sheep", "11-die")), 1);
}

TEST(SheepLevel14, WhenTheLavaNeverReachesTheBigSheepTheLevelStillEnds) {
  Stepped p(14);
  ASSERT_TRUE(p.ok);
  // The pin rule's fail with the sheep held where it stands, out of the
  // lava's reach.
  GameObject* sheep = p.tagged("Player");
  p.s.engine().removeComponent(sheep->getComponent<RigidBody2D>());
  p.pull(1, 0.5);
  ASSERT_TRUE(GameManager::isLevelFailed);
  p.until(6);
  Traced& t = p.finish();
  EXPECT_FALSE(t.first("static", staticOn("bisheepdie")));
  double death = timeOf(t.first("anim", anim("Sheep", "11-die")));
  EXPECT_NEAR(death, 0.5 + 2.0, 2 * kFrame) << "the line waits 2 s for the lava";
  EXPECT_NEAR(timeOf(t.first("outcome", {{"result", "fail"}})), death + 2, 3 * kFrame);
}

TEST(SheepLevel15, TheClearDoesNotWaitForTheLava) {
  Stepped p(15);
  ASSERT_TRUE(p.ok);
  // The big sheep home, and pins 1 and 2 counted as out while the water and
  // the lava are still in their tanks.
  p.pull(3, 0.5);
  ASSERT_TRUE(p.runUntil([] { return bool(Level15::Bigsheepcoll); }, 3));
  GameObject* lava = p.find("LavaParent");
  size_t drops = lava->childCount();
  ASSERT_GT(drops, 9u);
  Level15::pin1 = true;
  Level15::pin2 = true;
  GameObject* sheep = p.tagged("Player");
  float x = sheep->position().x;
  p.s.frame();
  p.s.frame();
  EXPECT_GT(sheep->position().x, x);
  ASSERT_TRUE(p.runUntil([] { return bool(GameManager::isLevelClear); }, 6));
  EXPECT_EQ(lava->childCount(), drops);
}

TEST(SheepLevel16, TheLambAloneWalksToTarget2TurnsToTheDogAndTheDogComesOnlyOnceItIsDown) {
  Stepped p(16);
  ASSERT_TRUE(p.ok);
  GameObject* lamb = p.tagged("SmallSheep");
  GameObject* dog = p.tagged("Dog");
  float dogX = dog->position().x, target2 = p.find("Target2")->position().x;
  const float size = std::abs(lamb->localScale().x);
  p.pull(3, 0.5);
  ASSERT_TRUE(p.runUntil([&] {
    if (!Level16::smallsheepbase) {
      EXPECT_FLOAT_EQ(dog->position().x, dogX) << "the dog set off before the lamb was down";
    }
    return bool(Level16::smallsheepbase);
  }, 6));
  ASSERT_TRUE(p.runUntil([&] { return lamb->position().x <= target2 + 1e-4f; }, 8));
  p.s.frame();
  EXPECT_FLOAT_EQ(lamb->localScale().x, size) << "at Target2 it faces the dog, at its size";
  float at = lamb->position().x;
  p.until(p.s.time() + 0.5);
  EXPECT_FLOAT_EQ(lamb->position().x, at) << "it stays at Target2";
  EXPECT_LT(dog->position().x, dogX);
  p.until(8);
  Traced& t = p.finish();
  EXPECT_GE(timeOf(t.first("anim", anim("Dog", "run"))), timeOf(t.first("static", staticOn("smallsheepbase"))));
  EXPECT_EQ(t.result.outcome, "fail");
}

TEST(SheepLevel16, TheClearWaitsForTheChickenThatLandsAfterBothSheep) {
  Stepped p(16);
  ASSERT_TRUE(p.ok);
  // Both sheep down and every pin out before the chicken has landed.
  Level16::pin1 = true;
  Level16::pin2 = true;
  Level16::pin3 = true;
  Level16::Bigsheepbase = true;
  Level16::smallsheepbase = true;
  auto* level = dynamic_cast<Level16*>(p.s.engine().findObjectOfType<SheepLevel>());
  ASSERT_TRUE(level);
  level->GameLC();
  p.until(1.0);
  EXPECT_FALSE(GameManager::isLevelClear);
  Level16::Chikenbase = true;
  p.until(1.0 + 2 * kFrame);
  p.until(2.0);
  Traced& t = p.finish();
  EXPECT_NEAR(timeOf(t.first("sound", {{"method", "OnPositive"}})), 1.0, 2 * kFrame);
  EXPECT_EQ(t.count("anim", anim("Sheep", "5-jumping sheep")), 1);
  EXPECT_EQ(t.result.outcome, "clear");
}

TEST(SheepLevel17, PinsOneToFourWithTheBigSheepHomeClearAtOnce) {
  Traced t = play(17, {2, 3, 1, 4});
  ASSERT_EQ(t.result.outcome, "clear");
  double landed = timeOf(t.first("static", staticOn("Bigsheepbase")));
  ASSERT_LT(landed, 5.0);
  EXPECT_NEAR(timeOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}})), 5.0, kFrame);
  EXPECT_NEAR(timeOf(t.first("anim", anim("Sheep", "5-jumping sheep"))), 5.0, kFrame);
  EXPECT_FALSE(t.first("anim", anim("Sheep", "4-running sheep"))) << "no walk";
}

TEST(SheepLevel17, PinFiveSendsTheSnakeAtTheLamb) {
  Traced t = play(17, {5}, 6);
  // The level is marked failed as the snake sets off, the bite when it gets there.
  double off = timeOf(t.first("anim", anim("Snake", "running")));
  EXPECT_NEAR(timeOf(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}})), off, 1e-6);
  double bite = timeOf(t.first("anim", anim("Snake", "FIGHT")));
  EXPECT_GT(bite, off);
  EXPECT_NEAR(timeOf(t.first("anim", anim("Smallsheep", "4-die"))), bite, 1e-6);
  EXPECT_NEAR(timeOf(t.first("show", {{"object", "Smallsheep/Soul"}})), bite, 1e-6);
  EXPECT_NEAR(timeOf(t.first("anim", anim("Snake", "idle"))), bite + 1, 2 * kFrame);
  EXPECT_EQ(t.result.outcome, "fail");
}

TEST(SheepLevel18, ASheepThatLandsLongAfterTheOtherStillGetsTheClear) {
  Stepped p(18);
  ASSERT_TRUE(p.ok);
  p.pull(4, 0.5);
  p.pull(1, 2.0);
  p.pull(3, 3.5);
  ASSERT_TRUE(p.runUntil([] { return bool(Level18::Bigsheepbase1); }, 8));
  double first = p.s.time();
  // The lamb's pin well over 0.7 s after the big sheep landed.
  p.pull(2, first + 1.5);
  ASSERT_TRUE(p.runUntil([] { return bool(Level18::smallsheepbase); }, first + 4));
  p.until(first + 5);
  Traced& t = p.finish();
  double second = timeOf(t.first("static", staticOn("smallsheepbase")));
  double announced = timeOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
  EXPECT_NEAR(announced, second, kFrame) << "the clear is announced once both are down, not at the first landing";
  EXPECT_NEAR(timeOf(t.first("sound", {{"method", "OnPositive"}})), announced + 0.7, 2 * kFrame);
  EXPECT_TRUE(t.first("log", {{"text", "smallsheepbaseTrue"}}));
  EXPECT_TRUE(t.first("log", {{"text", "Bigsheepbase1True"}}));
  EXPECT_EQ(t.result.outcome, "clear");
}

TEST(SheepLevel18, WithBothSheepDownTheClearWaitsForTheLionToGo) {
  Stepped p(18);
  ASSERT_TRUE(p.ok);
  // Both sheep down while the lava still lies there and the lion, struck
  // already, has not yet gone (no order of the pins comes to this: set so).
  p.find("Lion")->child(0)->setActive(true);
  Level18::pin1 = true;
  Level18::pin2 = true;
  Level18::pin3 = true;
  Level18::pin4 = true;
  Level18::Bigsheepbase1 = true;
  Level18::smallsheepbase = true;
  auto* level = dynamic_cast<Level18*>(p.s.engine().findObjectOfType<SheepLevel>());
  ASSERT_TRUE(level);
  level->ClearWait();
  p.until(1.0);
  EXPECT_FALSE(GameManager::isLevelClear);
  p.clearLava();
  p.s.engine().destroy(p.find("Lion"));
  p.until(1.0 + 2 * kFrame);
  EXPECT_TRUE(GameManager::isLevelClear);
  p.until(2.5);
  Traced& t = p.finish();
  EXPECT_EQ(t.result.outcome, "clear");
}

TEST(SheepLevel19, TheLambSetsOffOnlyOnceTheDogTheSnakeAndTheBombAreAllGone) {
  Traced t = play(19, {1, 2, 3});
  ASSERT_EQ(t.result.outcome, "clear");
  double gone = 0;
  for (const char* who : {"Dog", "Snake", "Bomb"}) {
    double at = timeOf(t.first("destroy", {{"object", who}}));
    ASSERT_GT(at, 0) << who;
    gone = std::max(gone, at);
  }
  double off = timeOf(t.first("anim", anim("Smallsheep", "2-running")));
  EXPECT_GE(off, gone);
  EXPECT_LT(off, std::max(gone, 3.5) + 2 * kFrame);
}

TEST(SheepLevel19, TheLambTurnsLeftOnItsBaseAndWalksBackToItsMother) {
  Stepped p(19);
  ASSERT_TRUE(p.ok);
  GameObject* lamb = p.tagged("SmallSheep");
  EXPECT_GT(lamb->localScale().x, 0);
  p.pull(1, 0.5);
  p.pull(2, 2.0);
  p.pull(3, 3.5);
  ASSERT_TRUE(p.runUntil([] { return bool(Level19::smallheepbase); }, 9));
  p.s.frame();
  EXPECT_LT(lamb->localScale().x, 0);
  float target3 = p.find("Target3")->position().x;
  ASSERT_TRUE(p.runUntil([] { return bool(GameManager::isLevelClear); }, 12));
  EXPECT_LE(lamb->position().x, target3);
  EXPECT_GT(lamb->position().x, target3 - 0.05f);
}

TEST(SheepLevel20, TheLionGoesUpAtTargetInTheBlastWhereTheBombWas) {
  Stepped p(20);
  ASSERT_TRUE(p.ok);
  Vec3 bomb = p.find("Bomb")->position();
  p.pull(3, 0.5);
  ASSERT_TRUE(p.runUntil([] { return bool(Level20::isbomb); }, 3));
  GameObject* lion = p.find("Lion");
  ASSERT_TRUE(lion);
  EXPECT_LT(lion->position().x, p.find("Target")->position().x) << "the bomb met it on its way";
  Vec3 spot = Level20::Exppos;
  EXPECT_NEAR(spot.x, bomb.x, 0.3f);
  GameObject* exp = p.s.engine().findPath("SheepFrame/LevelFrame/Effects/Exp");
  ASSERT_TRUE(exp);
  ASSERT_TRUE(p.runUntil([&] { return exp->activeSelf(); }, 4));
  EXPECT_GE(lion->position().x, p.find("Target")->position().x);
  EXPECT_FLOAT_EQ(exp->position().x, spot.x);
  EXPECT_FLOAT_EQ(exp->position().y, spot.y);
  p.until(p.s.time() + 1.2);
  EXPECT_FALSE(p.find("Lion")) << "gone a second after the blast";
  EXPECT_FALSE(exp->activeSelf());
  p.pull(2, p.s.time());
  p.until(p.s.time() + 2);
  EXPECT_EQ(p.finish().result.outcome, "clear");
}

}  // namespace
