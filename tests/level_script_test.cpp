// What every level script stands on: its start, its walk steps and blocks,
// and the rules the mechanics ask it for.
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Engine.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelScript.h"
#include "game/levels/hero/Lv2.h"
#include "game/levels/hero/Lv3.h"
#include "mechanics_fixture.h"

namespace {

using nlohmann::json;
using pf::GameManager;

std::vector<json> eventsAfter(const std::string& trace, size_t skip, const std::string& ev) {
  std::vector<json> out;
  std::istringstream in(trace);
  std::string line;
  for (size_t i = 0; std::getline(in, line); ++i) {
    if (i < skip || line.empty()) continue;
    json j = json::parse(line);
    if (j["ev"] == ev) out.push_back(j);
  }
  return out;
}

size_t lines(const std::string& trace) {
  size_t n = 0;
  for (char c : trace) n += c == '\n';
  return n;
}

// A level played into a fail and started again (the failed popup's retry
// reloads the scene) starts from its own statics all false and every guard
// unset, in one call, while the statics of other levels are left alone.
TEST(LevelStart, ClearsItsClassStaticsAndEveryGuardAndNothingElse) {
  std::ostringstream trace;
  pf::app::RunOptions opt;
  opt.pack = "heroes";
  opt.level = 2;
  opt.trace = &trace;
  std::string err;
  auto content = pf::app::loadContent("", err);
  pf::app::Session s;
  ASSERT_TRUE(content && s.boot(opt, content, err)) << err;
  auto run = [&](double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) s.frame();
  };
  auto dogWalks = [&](size_t from) {
    size_t n = 0;
    for (auto& e : eventsAfter(trace.str(), from, "anim"))
      n += e["object"] == "Dog" && e["clip"] == "walk";
    return n;
  };

  run(0.5);
  ASSERT_TRUE(s.tap("PinParent2"));
  run(1.0);
  ASSERT_TRUE(pf::Lv2::pin2 && GameManager::isLevelFailed) << "pin 2 first lets the dog out";
  ASSERT_EQ(dogWalks(0), 1u);
  pf::Lv3::pin1 = true;

  const size_t before = lines(trace.str());
  s.engine().loadSceneNow(2);
  run(0.5);
  for (pf::LevelStatic* st : pf::LevelStatic::all())
    if (std::string(st->cls()) == "Lv2") EXPECT_FALSE(*st) << "Lv2." << st->name();
  EXPECT_TRUE(pf::Lv3::pin1) << "another level's static";
  std::vector<json> cleared;
  for (auto& e : eventsAfter(trace.str(), before, "static"))
    if (e["class"] == "Lv2") cleared.push_back(e);
  ASSERT_EQ(cleared.size(), 1u) << "only what was set is cleared, and traced";
  EXPECT_EQ(cleared[0]["name"], "pin2");
  EXPECT_EQ(cleared[0]["value"], false);

  // The same pull plays the same story again: its guards were unset.
  ASSERT_TRUE(s.tap("PinParent2"));
  run(1.0);
  EXPECT_TRUE(GameManager::isLevelFailed);
  EXPECT_EQ(dogWalks(before), 1u);
  pf::Lv3::pin1 = false;
  pf::app::RunResult r;
  s.finish(r);
}

// The walk and move-toward steps and the walk blocks, as both families use
// them.
struct Steps : pf::LevelScript {
  using LevelScript::kLeft;
  using LevelScript::kRight;
  using LevelScript::moveToward;
  using LevelScript::threatWalk;
  using LevelScript::walkBlock;
  using LevelScript::walkStep;
  pf::Once arrived{this}, begun{this};
};

TEST(WalkStep, StepsAlongItsOwnAxisUntilAtOrPastTheTargetAndNeverAfter) {
  struct Case {
    const char* what;
    float from, to;
    bool right;
  };
  const Case cases[] = {
      {"right, a unit away", 0, 1, true},
      {"left, a unit away", 0, -1, false},
      {"already at the target", 0.5f, 0.5f, true},
      {"already past it", 2, 1, true},
  };
  const float step = 1.5f / 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::GameObject walker("walker"), target("target");
    walker.setPosition({c.from, 0.3f, 0});
    target.setPosition({c.to, -2, 0});
    int steps = 0;
    while (!Steps::walkStep({&walker, &target, 1.5f, c.right}, 1.0f / 60) && steps < 1000) ++steps;
    const float x = walker.position().x, gone = c.right ? x - c.to : c.to - x;
    if (c.right ? c.from >= c.to : c.from <= c.to) {
      EXPECT_EQ(steps, 0) << "arrived in its first frame";
    } else {
      EXPECT_GE(gone, 0) << "at or past the target";
      EXPECT_LT(gone, step) << "stopped at the first step that got there";
    }
    EXPECT_TRUE(Steps::walkStep({&walker, &target, 1.5f, c.right}, 1.0f / 60)) << "still there";
    EXPECT_FLOAT_EQ(walker.position().x, x) << "no step once arrived";
    EXPECT_FLOAT_EQ(walker.position().y, 0.3f) << "a walk keeps its height";
  }
}

TEST(MoveToward, LandsExactlyOnTheTargetInTheStepThatReachesIt) {
  pf::GameObject mover("mover");
  mover.setPosition({0, 0, 4});
  const pf::Vec3 target{0.3f, 0.4f, 9};  // half a unit away
  int steps = 0;
  while (!Steps::moveToward(&mover, target, 1.5f, 1.0f / 60) && steps < 100) ++steps;
  EXPECT_NEAR(steps, 19, 1) << "about 20 steps of 0.025, the last one lands";
  EXPECT_FLOAT_EQ(mover.position().x, 0.3f);
  EXPECT_FLOAT_EQ(mover.position().y, 0.4f);
  EXPECT_FLOAT_EQ(mover.position().z, 4) << "the mover keeps its depth";
}

// A goal walk whose walker is missing has nowhere to go and arrives; a
// threat that is gone neither walks nor strikes. Both start their walk.
TEST(WalkBlocks, AThreatThatIsGoneNeverStrikes) {
  pf::GameObject target("target");
  for (bool threat : {false, true}) {
    SCOPED_TRACE(threat ? "threat walk" : "walk block");
    Steps s;
    int arrivals = 0, begins = 0;
    for (int frame = 0; frame < 3; ++frame) {
      pf::Walk w{nullptr, &target, 1.5f, Steps::kRight};
      auto arrive = [&] { ++arrivals; };
      auto begin = [&] { ++begins; };
      if (threat) Steps::threatWalk(w, 1.0f / 60, s.arrived, arrive, s.begun, begin);
      else Steps::walkBlock(w, 1.0f / 60, s.arrived, arrive, s.begun, begin);
    }
    EXPECT_EQ(arrivals, threat ? 0 : 1);
    EXPECT_EQ(begins, 1);
  }
}

// The rules come from the level script, not from the build index: in a
// level-23 scene without its script (whose rows would pin Lanko down on his
// base and let lava burn Rumo) a pulled pin only slides, and a landing, a
// bomb and lava do nothing.
TEST(LevelRules, WithoutALevelScriptTheMechanicsHaveNothingToApply) {
  using namespace mech;
  Json o = frame();
  o.push_back(pin("PinParent1", {1.5f, 2.5f, 2}, 0, 0.6f));
  o.push_back(
      object("Base", {-1.2f, -2.0f, 0}, {{{"type", "BoxCollider2D"}, {"size", {1.2, 0.3}}}, {{"type", "Lv1Base"}}}));
  o.push_back(prefab("Lanko", "Lanko", {-1.2f, -1.0f, 1}));
  o.push_back(prefab("Bomb", "Bomb", {-1.2f, 0.2f, 1.5}));
  o.push_back(prefab("Rumo", "Rumo", {1.2f, -2.5f, 1}));
  o.push_back(pile("Lava", "LavaDrop", {1.2f, -1.4f, 0}, {0.3, 0.3}, 6, "LavaParent"));
  Level lv(23, o, "heroes", /*withScript=*/false);
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.frames(2);
  lv.tap("PinParent1");
  lv.run(2);
  for (auto& e : lv.events("static")) EXPECT_EQ(e["class"], "TapPin") << e.dump();
  EXPECT_EQ(lv.find("PinParent1"), nullptr) << "the pin still slides out and goes";
  EXPECT_NE(lv.find("Bomb"), nullptr) << "the bomb knows no victim";
  EXPECT_LT(lv.find("Bomb")->position().y, -0.5f) << "it fell";
  EXPECT_TRUE(lv.find("Lanko")->getComponent<pf::RigidBody2D>()) << "nobody is pinned down";
  EXPECT_TRUE(lv.events("anim", "clip", "Death").empty());
  EXPECT_FALSE(GameManager::isLevelFailed || GameManager::isLevelClear);
}

}  // namespace
