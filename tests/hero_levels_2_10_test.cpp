// Hero levels 2 to 10 played for real: for each level the pulls that clear
// it, and for each of its threats a wrong order with the outcome, the level
// statics and the hit markers it must leave. A few edge cases of the level
// scripts are checked through a session stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <sstream>

#include "TraceHelpers.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "game/flow/GameManager.h"
#include "game/levels/hero/Lv10.h"
#include "game/levels/hero/Lv3.h"
#include "game/levels/hero/Lv4.h"
#include "game/levels/hero/Lv5.h"
#include "game/levels/hero/Lv6.h"

using namespace pf;
using namespace pf::test;

namespace {

Traced play(int level, const std::vector<app::TapSpec>& taps, double seconds = 12) {
  return traced(heroLevel(level, seconds, taps), builtInContent());
}

struct Case {
  const char* what;
  int level;
  std::vector<app::TapSpec> taps;
  const char* outcome;
  std::set<std::string> statics;   // exactly these threat and base statics end true
  std::set<std::string> hit;       // exactly these hit markers were switched on
};

void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << ": " << c.what; }

class HeroLevelTable : public ::testing::TestWithParam<Case> {};

TEST_P(HeroLevelTable, PullsEndTheLevelAsItsStorySays) {
  const Case& c = GetParam();
  Traced t = play(c.level, c.taps);
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;
  EXPECT_EQ(t.result.outcome, c.outcome);
  EXPECT_EQ(threatStatics(t, c.level), c.statics);
  auto hits = hitMarkers(t);
  EXPECT_EQ(std::set<std::string>(hits.begin(), hits.end()), c.hit);
  for (auto& tap : c.taps) {
    // Every pull of the table is taken: a refused tap would test another order.
    bool pulled = false;
    for (auto& e : t.all("sound"))
      if (e["method"] == "OnPullpin" && std::abs(e["t"].get<double>() - tap.at) < 0.02) pulled = true;
    EXPECT_TRUE(pulled) << tap.object << "@" << tap.at << " was not pulled";
  }
  if (std::string(c.outcome) == "fail") {
    // The failed animation comes before the popup, and nothing clears.
    EXPECT_TRUE(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}}));
    EXPECT_FALSE(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
  } else if (std::string(c.outcome) == "clear") {
    EXPECT_FALSE(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
    EXPECT_EQ(t.result.levelNo, c.level + 1);
  }
}

app::TapSpec pull(int pin, double at) { return {"PinParent" + std::to_string(pin), at}; }

INSTANTIATE_TEST_SUITE_P(
    Levels, HeroLevelTable,
    ::testing::Values(
        // Level 2: the weight first, then both gates.
        Case{"weight, then both gates", 2, {pull(1, 0.5), pull(2, 1.6), pull(3, 2.7)}, "clear", {"DogHit"}, {"Dog"}},
        Case{"gate to Rumo first: the dog bites Rumo", 2, {pull(2, 0.5)}, "fail", {}, {"Rumo"}},
        Case{"gate to Lanko first: the dog bites Lanko", 2, {pull(3, 0.5)}, "fail", {}, {"Lanko"}},
        // Level 3: the shelf under the bomb, then the bomb, then the gate.
        Case{"shelf, bomb, gate", 3, {pull(2, 0.5), pull(1, 1.6), pull(3, 2.7)}, "clear", {"VillanDie", "LankoBase"}, {"Villan"}},
        Case{"shelf, gate, bomb", 3, {pull(2, 0.5), pull(3, 1.6), pull(1, 2.7)}, "clear", {"VillanDie", "LankoBase"}, {"Villan"}},
        Case{"bomb over the shelf: it rolls onto Lanko", 3, {pull(1, 0.5)}, "fail", {"LankoDie"}, {"Lanko"}},
        Case{"gate first: the villain runs at Rumo", 3, {pull(3, 0.5)}, "fail", {"VillanWalk"}, {"Rumo"}},
        // Level 4: one pin; the water turns the moat to stone.
        Case{"the water tank", 4, {pull(1, 0.5)}, "clear", {}, {}},
        Case{"nothing pulled: the lava stays, the level stays open", 4, {}, "none", {}, {}},
        // Level 5: lava on the villain, water on the lava, then the heroes.
        Case{"lava, water, Lanko, Rumo", 5, {pull(4, 0.5), pull(3, 2.5), pull(2, 4.5), pull(1, 5.6)}, "clear",
             {"RumoBase", "LankoBase"}, {"Villan"}},
        Case{"lava, water, Rumo, Lanko", 5, {pull(4, 0.5), pull(3, 2.5), pull(1, 4.5), pull(2, 5.6)}, "clear",
             {"RumoBase", "LankoBase"}, {"Villan"}},
        Case{"Lanko first: the villain strikes", 5, {pull(2, 0.5)}, "fail", {"Villattack", "LankoBase"}, {"Lanko"}},
        Case{"water cools the lava in the chute; the villain lives to strike", 5,
             {pull(3, 0.5), pull(4, 1.6), pull(2, 2.7)}, "fail", {"Villattack", "LankoBase"}, {"Lanko"}},
        Case{"Rumo into the hot lava", 5, {pull(4, 0.5), pull(1, 2.5)}, "fail", {"RumoDie", "RumoBase"}, {"Villan", "Rumo"}},
        Case{"Lanko into the hot lava", 5, {pull(4, 0.5), pull(2, 2.5)}, "fail", {"LankoDie", "LankoBase"}, {"Villan", "Lanko"}},
        // Level 6: the weight on the dog, then the gate, Lanko and Rumo.
        Case{"weight, gate, Lanko, Rumo", 6, {pull(1, 0.5), pull(3, 1.6), pull(4, 2.7), pull(2, 3.8)}, "clear",
             {"DogHit", "RumoBase", "LankoBase"}, {"Dog"}},
        Case{"Rumo dropped beside the dog", 6, {pull(2, 0.5)}, "fail", {"DogAttack", "RumoBase"}, {"Rumo"}},
        Case{"gate, then Lanko: the dog runs at him", 6, {pull(3, 0.5), pull(4, 1.6)}, "fail", {"DogAttack", "LankoBase"}, {"Lanko"}},
        Case{"Lanko, then the gate", 6, {pull(4, 0.5), pull(3, 1.6)}, "fail", {"DogAttack", "LankoBase"}, {"Lanko"}},
        // Level 7: water or lava first, then both heroes once the stone is cleared.
        Case{"water, lava, Rumo, Lanko", 7, {pull(4, 0.5), pull(3, 2.0), pull(1, 4.0), pull(2, 5.1)}, "clear",
             {"RumoBase", "LankoBase"}, {}},
        Case{"lava, water, Lanko, Rumo", 7, {pull(3, 0.5), pull(4, 1.6), pull(2, 3.5), pull(1, 4.6)}, "clear",
             {"RumoBase", "LankoBase"}, {}},
        Case{"Rumo onto the lava", 7, {pull(1, 0.5)}, "fail", {"RumoDie"}, {"Rumo"}},
        Case{"Lanko down, then the lava runs over to him", 7, {pull(2, 0.5), pull(3, 1.6), pull(4, 2.7)}, "fail",
             {"LankoDie", "LankoBase"}, {"Lanko"}},
        // Level 8: both slides out before Lanko drops.
        Case{"both slides, then Lanko", 8, {pull(2, 0.5), pull(3, 1.6), pull(1, 2.7), pull(4, 3.8)}, "clear", {"LankoBase"}, {}},
        Case{"Lanko first: the slide takes him to the villain", 8, {pull(1, 0.5)}, "fail", {"Villattack"}, {"Lanko"}},
        Case{"one slide left: the lower one takes him", 8, {pull(2, 0.5), pull(1, 1.6)}, "fail", {"Villattack"}, {"Lanko"}},
        // Level 9: water, lava down the slide, Rumo, and the slide last.
        Case{"water, lava, Rumo, slide", 9, {pull(1, 0.5), pull(3, 2.5), pull(2, 4.5), pull(4, 6.0)}, "clear", {"RumoBase"}, {}},
        Case{"lava without water, then Rumo", 9, {pull(3, 0.5), pull(2, 1.6)}, "fail", {"RumoDie"}, {"Rumo"}},
        Case{"slide out under the lava: it falls on Lanko", 9, {pull(4, 0.5), pull(3, 1.6)}, "fail", {"LankoDie"}, {"Lanko"}},
        // Level 10: the stone on the blade, the deflector out, then the weight onto Lanko.
        Case{"deflector, stone, weight", 10, {pull(4, 0.5), pull(1, 1.6), pull(3, 2.7)}, "clear", {"StoneBase", "LankoWalk"}, {}},
        Case{"stone, deflector, weight", 10, {pull(1, 0.5), pull(4, 1.6), pull(3, 2.7)}, "clear", {"StoneBase", "LankoWalk"}, {}},
        Case{"trapdoor: Lanko falls on the blade", 10, {pull(2, 0.5)}, "fail", {"LankoDie"}, {"Lanko"}},
        Case{"weight over the deflector: it lands in the pit, the stone on it, and Lanko is left to fall", 10,
             {pull(3, 0.5), pull(1, 1.6), pull(4, 2.7), pull(2, 3.8)}, "fail", {"LankoDie"}, {"Lanko"}}));

// --- edge cases through real plays ------------------------------------------------

TEST(HeroLevel2, LankoSetsOffOnlyOnceTheDogIsGoneAndBothGatesAreOpen) {
  // The gates open while the struck dog still lies there.
  Traced t = play(2, {pull(1, 0.5), pull(2, 1.51), pull(3, 2.52)});
  ASSERT_EQ(t.result.outcome, "clear");
  double struck = timeOf(t.first("static", {{"name", "DogHit"}, {"value", true}}));
  double gone = timeOf(t.first("destroy", {{"object", "Dog"}}));
  double open = timeOf(t.first("static", {{"name", "pin3"}, {"value", true}}));
  double walk = timeOf(t.first("anim", {{"object", "Lanko"}, {"clip", "walk"}}));
  ASSERT_GT(struck, 0);
  EXPECT_NEAR(gone - timeOf(t.first("anim", {{"object", "Dog"}, {"clip", "Death"}})), 1.0, 0.02);
  EXPECT_LT(open, gone);
  EXPECT_GT(walk, gone);
  EXPECT_NEAR(timeOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}})), walk, 1e-6);
}

TEST(HeroLevel2, TheBiteFailsTheLevelAndThePopupFollowsTwoSecondsLater) {
  for (auto [pin, victim, partner] : {std::tuple{2, "Rumo", "Lanko"}, std::tuple{3, "Lanko", "Rumo"}}) {
    Traced t = play(2, {pull(pin, 0.5)});
    ASSERT_EQ(t.result.outcome, "fail") << victim;
    // The dog's walk starts with the pull; the bite lands on arrival.
    EXPECT_NEAR(timeOf(t.first("anim", {{"object", "Dog"}, {"clip", "walk"}})), 0.5, 1e-6);
    EXPECT_TRUE(t.first("anim", {{"object", partner}, {"clip", "Angry"}}));
    double bite = timeOf(t.first("anim", {{"object", "Dog"}, {"clip", "attack"}}));
    EXPECT_GT(bite, 0.5);
    EXPECT_NEAR(timeOf(t.first("anim", {{"object", victim}, {"clip", "Death"}})), bite, 1e-6);
    EXPECT_NEAR(timeOf(t.first("show", {{"object", std::string(victim) + "/HitMarker"}})), bite, 1e-6);
    EXPECT_NEAR(timeOf(t.first("anim", {{"object", "Dog"}, {"clip", "Idle"}})), bite + 0.8, 0.02);
    EXPECT_NEAR(timeOf(t.first("show", {{"object", "LevelFrame/Popups/LevelFailedPopup"}})), bite + 2.0, 0.02);
  }
}

TEST(HeroLevel4, RumoStartsWalkingInTheFrameTheLastLavaDropGoes) {
  Traced t = play(4, {pull(1, 0.5)});
  ASSERT_EQ(t.result.outcome, "clear");
  double lastLava = -1;
  for (auto& e : t.all("destroy"))
    if (e["object"].get<std::string>().rfind("LavaParent/", 0) == 0) lastLava = e["t"];
  ASSERT_GT(lastLava, 0.5);
  // Destroys happen at the end of a frame: the walk begins in the next one.
  EXPECT_NEAR(timeOf(t.first("anim", {{"object", "Rumo"}, {"clip", "Walk"}})), lastLava + 1.0 / 60, 1e-3);
  EXPECT_FALSE(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}}));
}

TEST(HeroLevels7And9, ABurntHeroShowsThePartnerAngryAtOnceAndTheFailedAnimationASecondLater) {
  struct Burn {
    int level;
    std::vector<app::TapSpec> taps;
    const char* victim;
    const char* partner;
  };
  for (const Burn& b : {Burn{7, {pull(1, 0.5)}, "Rumo", "Lanko"}, Burn{9, {pull(4, 0.5), pull(3, 1.6)}, "Lanko", "Rumo"}}) {
    Traced t = play(b.level, b.taps);
    ASSERT_EQ(t.result.outcome, "fail") << b.level;
    double burnt = timeOf(t.first("anim", {{"object", b.victim}, {"clip", "Death"}, {"skin", "black"}}));
    ASSERT_GT(burnt, 0) << b.level;
    EXPECT_NEAR(timeOf(t.first("anim", {{"object", b.partner}, {"clip", "Angry"}})), burnt, 1.0 / 60 + 1e-6) << b.level;
    EXPECT_NEAR(timeOf(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}})), burnt + 1.0, 1.0 / 60 + 1e-6);
  }
}

// --- edge cases through a session, with one event of the story forced ----------

struct Stepper {
  app::Session s;
  std::ostringstream trace;
  explicit Stepper(int level) {
    app::RunOptions opt;
    opt.pack = "heroes";
    opt.level = level;
    opt.trace = &trace;
    std::string err;
    EXPECT_TRUE(s.boot(opt, builtInContent(), err)) << err;
  }
  void run(double seconds) {
    double until = s.time() + seconds;
    while (s.time() < until - 1e-9) s.frame();
  }
  template <class F>
  bool runUntil(F done, double limit) {
    double until = s.time() + limit;
    while (!done() && s.time() < until) s.frame();
    return done();
  }
  void pull(const std::string& pin) {
    ASSERT_TRUE(s.tap(pin)) << pin;
    s.frame();
  }
  GameObject* find(const std::string& name) { return s.engine().find(name); }
};

TEST(HeroLevel3, LankoDoesNotWalkWhileTheBombStillExists) {
  Stepper p(3);
  p.run(0.5);
  p.pull("PinParent2");
  p.run(1.1);
  p.pull("PinParent3");
  p.run(1.1);
  // Everything the walk needs except the bomb being gone: Lanko on his base,
  // the villain taken away, pin 1 counted as out while the bomb still hangs.
  Lv3::pin1 = true;
  Lv3::LankoBase = true;
  p.s.engine().destroy(p.find("Villan"));
  p.run(1.0);
  ASSERT_TRUE(p.find("Bomd"));
  EXPECT_FALSE(GameManager::isLevelClear);
  p.s.engine().destroy(p.find("Bomd"));
  p.s.frame();
  p.s.frame();
  EXPECT_TRUE(GameManager::isLevelClear);
}

TEST(HeroLevel4, LavaThatNeverTurnsKeepsTheLevelOpenWithoutFailing) {
  Stepper p(4);
  // No water: the moat never turns to stone.
  GameObject* water = p.find("WaterParent");
  ASSERT_TRUE(water);
  for (size_t i = 0; i < water->childCount(); ++i) p.s.engine().destroy(water->child(i));
  p.run(0.5);
  p.pull("PinParent1");
  p.run(12);
  EXPECT_TRUE(Lv4::pin1);
  EXPECT_GT(p.find("LavaParent")->childCount(), 0u);
  EXPECT_FALSE(GameManager::isLevelClear);
  EXPECT_FALSE(GameManager::isLevelFailed);
  EXPECT_EQ(p.s.outcome(), "none");
}

TEST(HeroLevel5, ALavaDeathInTheSixTenthsBeforeTheClearSchedulesNoFail) {
  Stepper p(5);
  p.run(0.5);
  p.pull("PinParent4");
  p.run(2.0);
  p.pull("PinParent3");
  p.run(2.0);
  p.pull("PinParent2");
  p.run(1.1);
  p.pull("PinParent1");
  ASSERT_TRUE(p.runUntil([] { return bool(GameManager::isLevelClear); }, 6));
  const double announced = p.s.time();
  p.s.frame();
  Lv5::RumoDie = true;  // as the lava would set it
  p.runUntil([&] { return p.s.outcome() != "none"; }, 3);
  EXPECT_EQ(p.s.outcome(), "clear");
  EXPECT_GT(p.s.time() - announced, 0.6 + 0.3 - 1e-6);
  p.run(2.5);
  EXPECT_EQ(p.trace.str().find("\"object\":\"LevelFrame/Popups/FailedAnim\""), std::string::npos);
  EXPECT_EQ(p.trace.str().find("\"OnLoseLevel\""), std::string::npos);
  EXPECT_EQ(p.trace.str().find("\"clip\":\"Angry\""), std::string::npos);
}

TEST(HeroLevel6, TheClearNeedsLankoStillThere) {
  Stepper p(6);
  p.run(0.5);
  p.pull("PinParent1");
  p.run(1.1);
  p.pull("PinParent3");
  p.run(1.1);
  p.pull("PinParent4");
  p.run(1.1);
  ASSERT_TRUE(Lv6::LankoBase);
  p.s.engine().destroy(p.find("Lanko"));
  p.pull("PinParent2");
  p.run(4);
  EXPECT_TRUE(Lv6::RumoBase && Lv6::LankoBase && Lv6::DogHit);
  EXPECT_FALSE(p.find("Dog"));
  EXPECT_FALSE(GameManager::isLevelClear);
  EXPECT_EQ(p.s.outcome(), "none");
}

TEST(HeroLevel10, ACutAfterTheWalkHasBegunStillFailsAndStopsTheWalk) {
  Stepper p(10);
  p.run(0.5);
  p.pull("PinParent1");
  p.run(1.1);
  p.pull("PinParent4");
  p.run(1.1);
  p.pull("PinParent3");
  ASSERT_TRUE(p.runUntil([] { return bool(GameManager::isLevelClear); }, 3));
  p.run(0.2);
  GameObject* lanko = p.find("Lanko");
  ASSERT_TRUE(lanko);
  Lv10::LankoDie = true;  // as the blade would set it
  p.s.frame();
  const float x = lanko->position().x;
  p.runUntil([&] { return p.s.outcome() != "none"; }, 3);
  EXPECT_EQ(p.s.outcome(), "fail");
  EXPECT_FLOAT_EQ(lanko->position().x, x);
  EXPECT_NE(p.trace.str().find("\"object\":\"Lanko\",\"track\":0,\"clip\":\"Death\""), std::string::npos);
}

}  // namespace
