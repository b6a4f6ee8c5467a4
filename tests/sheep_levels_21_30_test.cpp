// Sheep levels 21 to 30, played for real: each level's clearing orders and,
// for each way it can be lost, a wrong order with the outcome, the level
// statics and the death marks it must leave; then the corner cases of these
// levels, with the scene stepped frame by frame (some forced where no order
// of pulls can bring them about).
#include <gtest/gtest.h>

#include <cmath>

#include "SheepPlays.h"
#include "TraceHelpers.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Level21.h"
#include "game/levels/sheep/Level22.h"
#include "game/levels/sheep/Level24.h"
#include "game/levels/sheep/Level25.h"
#include "game/levels/sheep/Level27.h"
#include "game/levels/sheep/Level28.h"
#include "game/levels/sheep/Level29.h"
#include "game/levels/sheep/Level30.h"

namespace pf {
namespace {

using test::json;
using test::Traced;

struct Play : test::SteppedPlay {
  explicit Play(int level) : SteppedPlay(test::sheepLevel(level, 0)) {}
};

// The first time one of a character's two death marks came on (-1: never).
double markedAt(const Traced& t, const std::string& who) {
  for (auto& e : t.all("show")) {
    const std::string path = e["object"];
    if (path == who + "/HitBurst" || path == who + "/Soul") return e["t"];
  }
  return -1;
}

constexpr const char* kFailedAnim = "SheepFrame/LevelFrame/Popups/FailedAnim";
constexpr const char* kFailedPopup = "SheepFrame/LevelFrame/Popups/LevelFailedPopup";
// One frame, plus the trace's rounding of times to milliseconds.
constexpr double kFrame = 1.0 / 60 + 0.0011;

// ---------------------------------------------------------------- the table

struct Case {
  const char* name;
  int level;
  std::vector<int> pins;  // pulled 1.2 s apart from 0.5 s on
  const char* outcome;
  std::vector<const char*> statics;  // level statics that must be true at the end
  std::vector<const char*> dead;     // characters marked dead; for a fail, the first is the victim
  double failAfter = 1;              // from the victim's mark (or the last pull) to the failed animation
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"L21_boulder_gate_bomb_sheep", 21, {1, 4, 3, 2}, "clear", {"Isstone", "isbombSnake", "Bigsheepbase"}, {"SnowMan", "Snake"}},
    {"L21_snake_bites_the_big_sheep", 21, {1, 2}, "fail", {"Isstone", "Bigsheepbase"}, {"Sheep"}},
    {"L21_bomb_turned_onto_the_lamb", 21, {3}, "fail", {"isbombSmallsheep"}, {"Smallsheep"}},

    {"L22_boulder_then_water_and_sheep", 22, {2, 5, 4, 1}, "clear", {"Isstone", "Bigsheepbase", "smallsheepbase"}, {"Lion"}},
    {"L22_lion_gate_before_the_boulder", 22, {3}, "fail", {}, {"Smallsheep"}, 0.5},
    {"L22_lamb_falls_to_the_lion", 22, {4}, "fail", {"issmalldie"}, {"Smallsheep"}},
    {"L22_big_sheep_into_the_lava", 22, {1}, "fail", {"isbigdie", "Bigsheepbase"}, {"Sheep"}},

    {"L23_water_bomb_lamb_sheep", 23, {4, 3, 2, 1}, "clear", {"isFox", "Bigsheepbase", "smallsheepbase"}, {"Fox"}},
    {"L23_lamb_down_by_the_fox", 23, {2, 4}, "fail", {"smallsheepbase"}, {"Smallsheep"}},
    {"L23_big_sheep_into_the_lava", 23, {1}, "fail", {"isbigdie"}, {"Sheep"}},

    {"L24_boulder_then_both", 24, {2, 1, 3}, "clear", {"Isstone", "Bigsheepbase", "smallsheepbase"}, {"Scrop"}},
    {"L24_lamb_down_by_the_scorpion", 24, {1}, "fail", {"smallsheepbase"}, {"Smallsheep"}},
    {"L24_big_sheep_down_by_the_scorpion", 24, {3}, "fail", {"Bigsheepbase"}, {"Sheep"}},

    {"L25_boulder_gate_lamb_water", 25, {3, 4, 1, 2}, "clear", {"Isstone", "Bigsheepbase", "smallsheepbase"}, {"Dog"}},
    {"L25_dog_runs_at_the_big_sheep", 25, {4}, "fail", {"Bigsheepbase"}, {"Sheep"}},
    {"L25_lamb_falls_to_the_dog", 25, {1}, "fail", {"issmallDie"}, {"Smallsheep"}},
    {"L25_lamb_into_the_flooded_pen", 25, {3, 1, 2}, "fail", {"Isstone", "smallsheepbase"}, {"Smallsheep"}},

    {"L26_boulder_then_knife", 26, {2, 1}, "clear", {"Bigsheepbase", "Isstone"}, {}},
    {"L26_knife_on_the_big_sheep", 26, {1}, "fail", {"isbigdie"}, {"Sheep"}},

    {"L27_shutters_water_sheep", 27, {2, 4, 3, 1}, "clear", {"Bigsheepbase", "smallsheepbase"}, {}},
    {"L27_big_sheep_into_the_lava", 27, {1}, "fail", {"isbigdie"}, {"Sheep"}},
    {"L27_water_into_the_gutter", 27, {2, 3}, "fail", {}, {}},

    {"L28_both_shutters_then_lamb", 28, {3, 2, 1}, "clear", {"Bigsheepbase", "smallsheepbase"}, {}},
    {"L28_lamb_into_the_lava", 28, {2, 1}, "fail", {"issmallDie"}, {"Smallsheep"}},

    {"L29_water_big_sheep_gate", 29, {2, 1, 3}, "clear", {"Bigsheepbase", "smallsheepbase"}, {}},
    {"L29_lamb_alone_to_the_tiger", 29, {3}, "fail", {"smallsheepbase"}, {"Smallsheep"}, 0.5},
    {"L29_big_sheep_into_the_lava", 29, {1}, "fail", {"isbigdie", "Bigsheepbase"}, {"Sheep"}},

    {"L30_lamb_away_then_knife", 30, {3, 1}, "clear", {"smallsheepbase", "Isstone"}, {}},
    {"L30_knife_on_the_lamb", 30, {1}, "fail", {"ismallDieKnife"}, {"Smallsheep"}},
    {"L30_boulder_into_the_pond", 30, {2}, "fail", {"issmallDie"}, {}},
};

class SheepLevels21to30Table : public ::testing::TestWithParam<Case> {};

TEST_P(SheepLevels21to30Table, PlaysOutAsTheLevelSays) {
  const Case& c = GetParam();
  std::vector<app::TapSpec> taps;
  for (size_t i = 0; i < c.pins.size(); ++i) taps.push_back({"PinParent" + std::to_string(c.pins[i]), 0.5 + 1.2 * i});
  Traced t = test::traced(test::sheepLevel(c.level, 13, taps), test::builtInContent());
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;
  EXPECT_EQ(t.result.outcome, c.outcome);
  // Every pull was taken.
  EXPECT_EQ(t.count("sound", {{"method", "OnPullpin"}}), int(c.pins.size()));
  const std::string cls = "Level" + std::to_string(c.level) + ".";
  for (const char* s : c.statics)
    EXPECT_NE(std::find(t.result.statics.begin(), t.result.statics.end(), cls + s), t.result.statics.end())
        << cls << s << " should be set";
  for (const char* who : c.dead) EXPECT_GE(markedAt(t, who), 0) << who << " should be marked dead";

  const json* anim = t.first("show", {{"object", kFailedAnim}});
  if (std::string(c.outcome) == "clear") {
    // Both sheep come through unhurt; the hand-over to the controller comes
    // 0.3 s after the clear sequence's cheer, and the level number moves on.
    EXPECT_LT(markedAt(t, "Sheep"), 0);
    EXPECT_LT(markedAt(t, "Smallsheep"), 0);
    EXPECT_FALSE(anim);
    EXPECT_EQ(t.result.levelNo, c.level + 1);
    const json* positive = t.first("sound", {{"method", "OnPositive"}});
    const json* handover = t.first("outcome", {{"result", "clear"}});
    ASSERT_TRUE(positive && handover);
    EXPECT_NEAR(test::timeOf(handover) - test::timeOf(positive), 0.3, kFrame);
  } else {
    // The failed animation after the death (or after the pull that lost the
    // level), the failed popup a second later; no cheer.
    const json* popup = t.first("show", {{"object", kFailedPopup}});
    ASSERT_TRUE(anim && popup);
    double from = c.dead.empty() ? 0.5 + 1.2 * (c.pins.size() - 1) : markedAt(t, c.dead.front());
    EXPECT_NEAR(test::timeOf(anim) - from, c.failAfter, kFrame);
    EXPECT_NEAR(test::timeOf(popup) - test::timeOf(anim), 1.0, kFrame);
    EXPECT_FALSE(t.first("sound", {{"method", "OnPositive"}}));
    EXPECT_EQ(t.result.levelNo, c.level);
  }
}

INSTANTIATE_TEST_SUITE_P(Sheep21to30, SheepLevels21to30Table, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- frame-by-frame play

double at(const json* e) { return e ? (*e)["t"].get<double>() : NAN; }

TEST(SheepLevel21, WithTheSnakeStillThereEveryPinOutIsNoClear) {
  Play p(21);
  ASSERT_TRUE(p.ok);
  // Gate aside and the boulder on the snow man, then the big sheep down:
  // it walks to the snake, which cannot bite with pin 4 out.
  p.until(0.5);
  p.tap(4);
  p.until(1.7);
  p.tap(1);
  p.until(2.9);
  p.tap(2);
  const float tx = p.x("Target2");
  ASSERT_TRUE(p.untilArrived([&] { return Level21::Bigsheepbase && p.x("Sheep") <= tx; }, 6));
  EXPECT_FALSE(p.find("SnowMan"));
  // The last pin counted out without its bomb: the snake is alive.
  Level21::pin3 = true;
  p.until(p.time() + 2);
  EXPECT_TRUE(p.find("Snake"));
  EXPECT_FALSE(GameManager::isLevelClear);
  EXPECT_FALSE(GameManager::isLevelFailed);
  Traced t = p.finish();
  EXPECT_EQ(t.result.outcome, "none");
  EXPECT_FALSE(t.first("anim", {{"object", "Snake"}, {"clip", "FIGHT"}}));
}

TEST(SheepLevel22, TheLionDiesBelowTheImpactAndTheClearDoesNotWaitForIt) {
  Play p(22);
  ASSERT_TRUE(p.ok);
  GameObject* exp = p.eng().findPath("SheepFrame/LevelFrame/Effects/Exp");
  ASSERT_TRUE(exp);
  // The lava turned first, the big sheep down.
  p.until(0.5);
  p.tap(5);
  p.until(1.7);
  p.tap(1);
  ASSERT_TRUE(p.within([&] { return p.find("LavaParent")->childCount() == 0 && GameManager::cantap; }, 6));
  p.tap(2);
  ASSERT_TRUE(p.within([] { return bool(Level22::Isstone); }, 2));
  const double struck = p.time();
  p.frame();
  EXPECT_TRUE(exp->activeSelf());
  EXPECT_NEAR(exp->position().x, Level22::Exppos.x, 1e-4);
  EXPECT_NEAR(exp->position().y, Level22::Exppos.y - 0.3f, 1e-4);
  // The lamb's pin as soon as the lock opens: the clear is announced while
  // the dead lion is still there.
  ASSERT_TRUE(p.within([] { return bool(GameManager::cantap); }, 2));
  p.tap(4);
  p.frame();
  EXPECT_TRUE(GameManager::isLevelClear);
  EXPECT_TRUE(p.find("Lion"));
  p.until(p.time() + 6);
  Traced t = p.finish();
  EXPECT_EQ(t.result.outcome, "clear");
  EXPECT_NEAR(at(t.first("destroy", {{"object", "Lion"}})) - struck, 0.8, kFrame);
  EXPECT_LT(at(t.first("flag", {{"name", "isLevelClear"}, {"value", true}})), at(t.first("destroy", {{"object", "Lion"}})));
}

// With the lion still alive the lamb's pin announces nothing: the lamb may
// yet fall to the lion, and a clear announced before that would be lost.
TEST(SheepLevel22, NoClearIsAnnouncedWhileTheLambFallsPastTheLivingLion) {
  Play p(22);
  ASSERT_TRUE(p.ok);
  p.until(0.5);
  p.tap(5);
  ASSERT_TRUE(p.within([&] { return p.find("LavaParent")->childCount() == 0 && GameManager::cantap; }, 6));
  p.tap(1);
  ASSERT_TRUE(p.within([] { return Level22::Bigsheepbase && GameManager::cantap; }, 3));
  p.tap(4);
  p.frame();
  EXPECT_FALSE(GameManager::isLevelClear);
  ASSERT_TRUE(p.within([] { return bool(Level22::issmalldie); }, 3));
  p.until(p.time() + 3);
  Traced t = p.finish();
  EXPECT_EQ(t.result.outcome, "fail");
  EXPECT_FALSE(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
}

TEST(SheepLevel24, AnyStoneInTheSceneKeepsItFromClearing) {
  Play p(24);
  ASSERT_TRUE(p.ok);
  // A stone such as lava turns into, lying in a corner.
  GameObject* lying = p.eng().instantiate("Stone", {-1.7f, -2.9f, 100});
  ASSERT_TRUE(lying);
  lying->name = "Stone";
  p.until(0.5);
  p.tap(2);
  p.until(1.7);
  p.tap(1);
  p.until(2.9);
  p.tap(3);
  ASSERT_TRUE(p.within([] { return Level24::Bigsheepbase && Level24::smallsheepbase; }, 3));
  ASSERT_TRUE(p.within([&] { return !p.find("Scrop"); }, 2));
  p.until(p.time() + 1.5);
  EXPECT_FALSE(GameManager::isLevelClear) << "the stone is still there";
  p.eng().destroy(lying);
  p.frame();
  p.frame();
  EXPECT_TRUE(GameManager::isLevelClear);
  p.until(p.time() + 3);
  EXPECT_EQ(p.finish().result.outcome, "clear");
}

TEST(SheepLevel25, TheDogStopsOneFrameAfterTheLastWalkCallAndStepsHalfASecondBehind) {
  Play p(25);
  ASSERT_TRUE(p.ok);
  p.until(0.5);
  const float x0 = p.x("Dog");
  p.tap(4);
  // Half a second after the gate the dog takes its first step.
  p.until(0.5 + 0.5 - 1e-6);
  EXPECT_FLOAT_EQ(p.x("Dog"), x0);
  p.until(1.1);
  EXPECT_GT(p.x("Dog"), x0);
  // The walk's condition ends (pin 3 counted out): the queued calls still
  // step the dog for half a second, then it stops.
  Level25::pin3 = true;
  const double ended = p.time();
  p.until(ended + 0.45);
  const float during = p.x("Dog");
  p.until(ended + 0.5 + 2 * kFrame);
  const float after = p.x("Dog");
  EXPECT_GT(after, during);
  p.until(ended + 1.5);
  EXPECT_FLOAT_EQ(p.x("Dog"), after);
  Traced t = p.finish();
  // Each frame of the walk wrote its line.
  EXPECT_GE(t.count("log", {{"text", "LevelWalk Here..."}}), 30);
}

TEST(SheepLevel27, WhileTheBigSheepWalksTheLambsIdleRestartsEveryFrame) {
  Play p(27);
  ASSERT_TRUE(p.ok);
  int pull = 0;
  for (int pin : {2, 4, 3}) {
    p.until(0.5 + 1.2 * pull++);
    p.tap(pin);
  }
  p.until(0.5 + 1.2 * pull);
  p.tap(1);
  ASSERT_TRUE(p.within([] { return bool(Level27::smallsheepbase); }, 8));
  const double landed = p.time();
  ASSERT_TRUE(p.within([] { return bool(Level27::Bigsheepbase); }, 6));
  const double home = p.time();
  p.until(home + 3);
  Traced t = p.finish();
  EXPECT_EQ(t.result.outcome, "clear");
  int idles = 0;
  for (auto& e : t.all("anim"))
    if (e["object"] == "Smallsheep" && e["clip"] == "1-idle" && e["t"].get<double>() >= landed &&
        e["t"].get<double>() < home)
      ++idles;
  const int frames = int(std::round((home - landed) * 60));
  EXPECT_GE(idles, frames - 2);
  // It turns to face the big sheep coming after it.
  GameObject* lamb = p.find("Smallsheep");
  ASSERT_TRUE(lamb);
  EXPECT_GT(lamb->localScale().x, 0);
}

TEST(SheepLevel28, BothOnTheirBasesClearsWhateverThePins) {
  Play p(28);
  ASSERT_TRUE(p.ok);
  p.frame();
  Level28::smallsheepbase = true;
  Level28::Bigsheepbase = true;
  p.frame();
  EXPECT_TRUE(GameManager::isLevelClear);
  EXPECT_FALSE(Level28::pin1 || Level28::pin2 || Level28::pin3);
  p.until(3);
  EXPECT_EQ(p.finish().result.outcome, "clear");
}

TEST(SheepLevel29, TheLambWalksOnlyWhileTheBigSheepIsUnhurt) {
  Play p(29);
  ASSERT_TRUE(p.ok);
  p.until(0.5);
  p.tap(2);
  ASSERT_TRUE(p.within([&] { return p.find("LavaParent")->childCount() == 0 && GameManager::cantap; }, 6));
  p.tap(1);
  ASSERT_TRUE(p.within([] { return bool(Level29::Bigsheepbase); }, 3));
  p.until(p.time() + 0.3);
  p.tap(3);
  p.until(p.time() + 0.6);
  GameObject* mark = p.find("Sheep")->child(0);
  ASSERT_TRUE(mark);
  mark->setActive(true);
  p.frame();
  const float before = p.x("Smallsheep");
  p.until(p.time() + 0.5);
  // Half a second of walking would be half a unit; at rest it only settles.
  EXPECT_LT(std::abs(p.x("Smallsheep") - before), 0.05f) << "no step while the big sheep's first child is on";
  mark->setActive(false);
  p.until(p.time() + 0.3);
  EXPECT_GT(p.x("Smallsheep"), before + 0.2f);
  p.until(p.time() + 4);
  EXPECT_EQ(p.finish().result.outcome, "clear");
}

TEST(SheepLevel29, PinThreeAloneSendsTheLambToTheTigerWhichStrikesOnItsLanding) {
  Play p(29);
  ASSERT_TRUE(p.ok);
  p.until(0.5);
  p.tap(3);
  ASSERT_TRUE(p.within([] { return bool(Level29::smallsheepbase); }, 5));
  const double landed = p.time();
  p.until(landed + 3);
  Traced t = p.finish();
  const json* strike = t.first("anim", {{"object", "Tiger"}, {"clip", "attack"}});
  ASSERT_TRUE(strike);
  EXPECT_NEAR(at(strike) - landed, 0, kFrame);
  EXPECT_NEAR(markedAt(t, "Smallsheep") - at(strike), 0.3, kFrame);
  EXPECT_NEAR(at(t.first("anim", {{"object", "Tiger"}, {"clip", "Ideal"}})) - at(strike), 0.7, kFrame);
}

TEST(SheepLevel30, TheLambWaitsAtTheBigSheepForTheKnifeToStrikeTheStone) {
  Play p(30);
  ASSERT_TRUE(p.ok);
  p.until(0.5);
  p.tap(3);
  const float tx = p.x("Target");
  ASSERT_TRUE(p.untilArrived([&] { return p.x("Smallsheep") >= tx; }, 5));
  p.until(p.time() + 1.5);
  EXPECT_FALSE(Level30::Isstone);
  EXPECT_FALSE(GameManager::isLevelClear);
  p.tap(1);
  // The pull that can only win announces the clear at once.
  p.frame();
  EXPECT_TRUE(GameManager::isLevelClear);
  ASSERT_TRUE(p.within([] { return bool(Level30::Isstone); }, 3));
  const double struck = p.time();
  p.until(struck + 3);
  Traced t = p.finish();
  EXPECT_EQ(t.result.outcome, "clear");
  EXPECT_NEAR(at(t.first("sound", {{"method", "OnPositive"}})) - struck, 0, kFrame);
  EXPECT_NEAR(at(t.first("sound", {{"method", "OnStoneHit"}})) - struck, 0, kFrame);
}

TEST(SheepLevel30, AKnifeOnTheLambAfterPinThreeDoesNothing) {
  Play p(30);
  ASSERT_TRUE(p.ok);
  p.until(0.5);
  p.tap(3);
  ASSERT_TRUE(p.within([] { return bool(Level30::smallsheepbase); }, 3));
  Level30::ismallDieKnife = true;
  p.until(p.time() + 2);
  EXPECT_FALSE(GameManager::isLevelFailed);
  Traced t = p.finish();
  EXPECT_LT(markedAt(t, "Smallsheep"), 0);
  EXPECT_FALSE(t.first("anim", {{"object", "Smallsheep"}, {"clip", "4-die"}}));
  EXPECT_FALSE(t.first("show", {{"object", kFailedAnim}}));
}

}  // namespace
}  // namespace pf
