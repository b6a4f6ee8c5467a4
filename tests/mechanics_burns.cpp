// What hero-pair lava does to the characters it falls on, level by level.
#include <map>

#include "engine/Physics.h"
#include "game/flow/GameManager.h"
#include "mechanics_fixture.h"

using namespace mech;
using pf::GameManager;

namespace {

constexpr float kGroundTop = -3.0f;

// Characters standing on the ground, each under its own small pile of lava.
Json underLava(const std::vector<std::pair<std::string, float>>& cast) {
  Json o = frame();
  int n = 0;
  for (auto& [who, x] : cast) {
    // Starts half a unit above the ground top, at y -2.5, with the pile's centre 1.3 higher at
    // -1.2.
    o.push_back(prefab(who, who, {x, kGroundTop + 0.5f, 1}));
    // The piles get names of their own (Lava0, Lava1), but every drop goes under the one
    // LavaParent, whose children the hero test scans.
    o.push_back(pile("Lava" + std::to_string(n++), "LavaDrop", {x, -1.2f, 0}, {0.5, 0.4}, 10, "LavaParent"));
  }
  return o;
}

// A static that does not exist reads as false, so a row that expects no burn also holds for a
// level that declares no such static.
bool staticSet(int level, const std::string& name) {
  for (pf::LevelStatic* s : pf::LevelStatic::all())
    if (std::string(s->cls()) == "Lv" + std::to_string(level) && s->name() == name) return bool(*s);
  return false;
}

// The "Death" clips a character was given, and with which skin.
std::vector<Json> deaths(const Level& lv, const std::string& who) {
  std::vector<Json> out;
  for (auto& e : lv.events("anim", "object", who))
    if (e["clip"] == "Death") out.push_back(e);
  return out;
}

// Counts how often the trace shows the flag turning true, which the flag's final value cannot
// tell. Writes of false are left out.
size_t failsDecided(const Level& lv) {
  size_t n = 0;
  for (auto& e : lv.events("flag", "name", "isLevelFailed"))
    if (e["value"] == true) ++n;
  return n;
}

// One row per level. The burn flags also decide whether the level must fail: one burned hero is
// enough.
struct HeroBurn {
  int level;
  bool rumo, lanko;  // burned by lava in this level
  size_t cries;      // OnMan when both heroes are under lava
};

// Levels 5 and 7 share one cry between the heroes; 8 has no lava reactions.
const HeroBurn kHeroBurns[] = {
    {5, true, true, 1},   {7, true, true, 1},   {8, false, false, 0}, {9, true, true, 2},   {15, true, false, 1},
    {16, true, true, 2},  {19, true, true, 2},  {20, true, false, 1}, {22, true, true, 2},  {23, true, true, 2},
    {24, true, true, 2},  {25, true, true, 2},  {26, true, true, 2},
};

class HeroBurns : public ::testing::TestWithParam<HeroBurn> {};

TEST_P(HeroBurns, LavaBurnsTheHeroesItsLevelNames) {
  const HeroBurn& c = GetParam();
  Level lv(c.level, underLava({{"Rumo", -1.2f}, {"Lanko", 1.2f}}));
  ASSERT_TRUE(lv.ok()) << lv.error();
  // Lava inside a hero's body: it can only get there by passing through him.
  std::map<std::string, bool> inside;
  // The predicate returns false every frame, so this runs the full 2.5 seconds and serves to
  // sample the drops after each frame. Both heroes must stay in the scene throughout, as find() is
  // dereferenced without a check.
  lv.runUntil(2.5, [&] {
    pf::GameObject* lava = lv.find("LavaParent");
    for (const char* who : {"Rumo", "Lanko"}) {
      pf::Vec3 h = lv.find(who)->position();
      for (size_t i = 0; i < lava->childCount(); ++i) {
        pf::Vec3 p = lava->child(i)->position();
        if (std::abs(p.x - h.x) < 0.15f && std::abs(p.y - h.y) < 0.3f) inside[who] = true;
      }
    }
    return false;
  });
  for (auto [who, burns] : {std::pair<std::string, bool>{"Rumo", c.rumo}, {"Lanko", c.lanko}}) {
    SCOPED_TRACE(who);
    // The static's name is built from the hero's, as in Rumo + Die = RumoDie.
    EXPECT_EQ(staticSet(c.level, who + "Die"), burns);
    auto d = deaths(lv, who);
    // Must stop the test on a mismatch, because d[0] is read below.
    ASSERT_EQ(d.size(), burns ? 1u : 0u);
    pf::GameObject* hero = lv.find(who);
    EXPECT_EQ(hero->child(0)->activeSelf(), burns) << "hit marker";
    if (!burns) {
      EXPECT_FALSE(inside[who]) << "unburned, the lava piles on and around him";
      continue;
    }
    EXPECT_EQ(d[0]["skin"], "black");
    EXPECT_EQ(d[0]["loop"], false);
    // 1.5 has an exact binary form, so plain equality holds here; the threat test has a 1.2 and
    // needs a tolerance.
    EXPECT_EQ(d[0]["timescale"], 1.5);
    EXPECT_TRUE(inside[who]) << "once burned, the lava falls through the hero";
  }
  EXPECT_EQ(bool(GameManager::isLevelFailed), c.rumo || c.lanko);
  // Two burned heroes still give one fail: the second burn must not decide it again.
  EXPECT_EQ(failsDecided(lv), (c.rumo || c.lanko) ? 1u : 0u) << "the level fails once";
  EXPECT_EQ(lv.sounds("OnMan"), c.cries);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HeroBurn. It makes a failure name the level instead of dumping bytes.
void PrintTo(const HeroBurn& c, std::ostream* os) { *os << "level " << c.level; }

// Test names must be unique and use the level alone, so a level may appear in one row only.
INSTANTIATE_TEST_SUITE_P(Levels, HeroBurns, ::testing::ValuesIn(kHeroBurns),
                         [](const auto& info) { return "L" + std::to_string(info.param.level); });

struct ThreatBurn {
  int level;
  const char* who;      // prefab and object name
  const char* cry;      // its sound, or null
  float timeScale;
  bool bodyGoes;        // its rigid body goes with its collider
};

const ThreatBurn kThreatBurns[] = {
    {5, "Villan", "OnMan", 1.5f, false},
    {19, "Dog", "OnDogDeth", 1.2f, true},
    {23, "Villan", "OnMan", 1.5f, false},
    {25, "Crocodile", nullptr, 1.5f, true},
};

class ThreatBurns : public ::testing::TestWithParam<ThreatBurn> {};

TEST_P(ThreatBurns, ABurnedThreatDiesWithoutFailingAndIsGoneASecondLater) {
  const ThreatBurn& c = GetParam();
  Level lv(c.level, underLava({{c.who, 0.f}}));
  ASSERT_TRUE(lv.ok()) << lv.error();
  pf::GameObject* threat = lv.find(c.who);
  // The raw pointer dangles once the threat is destroyed. The reference can still be asked, so the
  // last checks use it alone.
  pf::ObjRef alive(threat);
  ASSERT_TRUE(lv.runUntil(2, [&] { return !deaths(lv, c.who).empty(); }));
  double burnedAt = lv.time();
  auto d = deaths(lv, c.who);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["skin"], "black");
  EXPECT_NEAR(d[0]["timescale"].get<double>(), c.timeScale, 1e-4);
  EXPECT_TRUE(threat->child(0)->activeSelf());
  // The sum together with the next check shows that the other cry was not played: one sound in
  // all, and it is the expected one.
  EXPECT_EQ(lv.sounds("OnMan") + lv.sounds("OnDogDeth"), c.cry ? 1u : 0u);
  if (c.cry) EXPECT_EQ(lv.sounds(c.cry), 1u);

  // Brackets the 0.3 s delay: the collider is still there at 0.25 s and gone at 0.35 s.
  lv.run(0.25);
  EXPECT_NE(threat->getComponent<pf::Collider2D>(), nullptr);
  lv.run(0.1);
  EXPECT_EQ(threat->getComponent<pf::Collider2D>(), nullptr) << "collider goes 0.3 s after the burn";
  EXPECT_EQ(threat->getComponent<pf::RigidBody2D>() == nullptr, c.bodyGoes);
  // Runs on to 0.95 s after the burn, whatever has passed so far: with 0.35 s gone, 1.0 - 0.35 -
  // 0.05 = 0.6 s. The next step of 0.1 s ends at 1.05 s, past the removal.
  lv.run(1.0 - (lv.time() - burnedAt) - 0.05);
  EXPECT_TRUE(alive.exists());
  lv.run(0.1);
  EXPECT_FALSE(alive.exists()) << "gone 1 s after the burn";
  EXPECT_FALSE(GameManager::isLevelFailed);
}

void PrintTo(const ThreatBurn& c, std::ostream* os) { *os << "level " << c.level << " " << c.who; }

INSTANTIATE_TEST_SUITE_P(Levels, ThreatBurns, ::testing::ValuesIn(kThreatBurns),
                         [](const auto& info) { return "L" + std::to_string(info.param.level); });

TEST(LavaBurns, OnlyOneThreatBurnsAndOtherLevelsSpareIt) {
  // Level 7 lava burns no villain.
  Level lv(7, underLava({{"Villan", 0.f}}));
  ASSERT_TRUE(lv.ok()) << lv.error();
  // As long as the burn test waits for its Death clip, with the same pile over the same spot.
  lv.run(2);
  EXPECT_TRUE(deaths(lv, "Villan").empty());
  EXPECT_NE(lv.find("Villan"), nullptr);
  EXPECT_FALSE(GameManager::looponce3);
}

}  // namespace
