// Lava, water and stone in small fixture levels, through the real frame
// loop: turning, spreading, the clean-up, stones and the liquids' piles.
#include <cmath>

#include "game/flow/GameManager.h"
#include "game/mechanics/BaseWall.h"
#include "game/mechanics/LavaParticle.h"
#include "game/mechanics/ParticlePile.h"
#include "mechanics_fixture.h"

using namespace mech;
using pf::GameManager;

namespace {

constexpr float kGroundTop = -3.0f;

Json drop(const std::string& prefab, float x, float y) { return {{"prefab", prefab}, {"pos", {x, y, 1.5}}}; }

// The frame with the three parents filled as given (names must stay unique:
// lookups find the first object of a name).
Json walls(Json lava = Json::array(), Json water = Json::array(), Json stones = Json::array()) {
  for (Json* list : {&lava, &water, &stones})
    if (list->is_null()) *list = Json::array();
  Json out = Json::array();
  for (auto& j : frame()) {
    std::string n = j.value("name", "");
    if (n == "LavaParent") j["children"] = lava;
    if (n == "WaterParent") j["children"] = water;
    if (n == "StoneParent") j["children"] = stones;
    out.push_back(j);
  }
  return out;
}

pf::LavaParticle* lavaAt(Level& lv, size_t i) {
  return lv.find("LavaParent")->child(i)->getComponent<pf::LavaParticle>();
}

size_t turned(Level& lv) {
  size_t n = 0;
  pf::GameObject* p = lv.find("LavaParent");
  for (size_t i = 0; i < p->childCount(); ++i)
    if (p->child(i)->getComponent<pf::LavaParticle>()->IsHitedWithWater) ++n;
  return n;
}

TEST(Lava, NeverMeetingWaterKeepsItsLavaAndMakesNoStone) {
  Json o = frame();
  o.push_back(object("Divider", {0, -2.0, 0}, {{{"type", "BoxCollider2D"}, {"size", {0.2, 2.0}}}}));
  o.push_back(pile("Lava", "LavaDrop", {-1.2, -2.6, 0}, {2.0, 0.6}, 40, "LavaParent"));
  o.push_back(pile("Water", "WaterDrop", {1.2, -2.6, 0}, {2.0, 0.6}, 40, "WaterParent"));
  Level lv(8, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.run(3);
  // Touching lava that has not met water turns nothing.
  EXPECT_EQ(lv.childCount("LavaParent"), 40u);
  EXPECT_EQ(lv.childCount("WaterParent"), 40u);
  EXPECT_EQ(lv.childCount("StoneParent"), 0u);
  EXPECT_EQ(turned(lv), 0u);
  EXPECT_TRUE(GameManager::scene()->LavaObjs.empty());
  EXPECT_FALSE(GameManager::scene()->firstStoneBool);
}

// Three lava drops apart on the ground, a water drop falling on each.
Json threeMeetings(const std::string& lavaPrefab) {
  return walls({drop(lavaPrefab, -1.5, kGroundTop + 0.08f), drop(lavaPrefab, 0, kGroundTop + 0.08f),
                drop(lavaPrefab, 1.5, kGroundTop + 0.08f)},
               {drop("WaterDrop", -1.5, -2.5), drop("WaterDrop", 0, -2.0), drop("WaterDrop", 1.5, -2.0)});
}

TEST(Lava, OnlyTheFirstMeetingTurnsAndThenHeroWaterFlowsThroughLava) {
  Level lv(8, threeMeetings("LavaDrop"));
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.run(2);
  EXPECT_EQ(lv.childCount("StoneParent"), 1u);
  EXPECT_EQ(turned(lv), 1u);
  EXPECT_TRUE(lavaAt(lv, 0)->IsHitedWithWater);  // its drop had the shortest fall
  // The two later drops fell through their lava onto the ground.
  ASSERT_EQ(lv.childCount("WaterParent"), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_LT(lv.find("WaterParent")->child(i)->position().y, kGroundTop + 0.12f);
}

TEST(Lava, SheepWaterKeepsRestingOnLavaAfterTheFirstMeeting) {
  Level lv(8, threeMeetings("SheepLavaDrop"), "sheep");
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.run(2);
  EXPECT_EQ(lv.childCount("StoneParent"), 1u);
  EXPECT_EQ(turned(lv), 1u);
  ASSERT_EQ(lv.childCount("WaterParent"), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_GT(lv.find("WaterParent")->child(i)->position().y, kGroundTop + 0.2f);
}

// A pile of 20 lava on the left, one lava drop alone on a ledge on the
// right, one water drop falling onto the pile.
Json pileAndLoner(const std::string& lavaPrefab) {
  Json o = frame();
  // A dam keeps the pile together: a particle rolling off alone would
  // never touch a turned one.
  o.push_back(object("Dam", {-0.8, kGroundTop + 0.4f, 0}, {{{"type", "BoxCollider2D"}, {"size", {0.1, 0.8}}}}));
  o.push_back(object("Ledge", {1.8, -1.0, 0}, {{{"type", "BoxCollider2D"}, {"size", {0.6, 0.1}}}}));
  o.push_back(pile("Lava", lavaPrefab, {-1.6, kGroundTop + 0.35f, 0}, {1.4, 0.7}, 20, "LavaParent"));
  o.push_back(object("Loner", {1.8, -0.86, 0},
                     {{{"type", "ParticlePile"}, {"prefab", lavaPrefab}, {"size", {0.16, 0.16}}, {"count", 1},
                       {"parent", "LavaParent"}}}));
  o.push_back(pile("Water", "WaterDrop", {-1.6, 0.5, 0}, {0.16, 0.16}, 1, "WaterParent"));
  return o;
}

TEST(Lava, TurningSpreadsThroughTouchingLavaOnly) {
  Level lv(8, pileAndLoner("LavaDrop"));
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.frames(1);
  ASSERT_EQ(GameManager::scene()->alllava.size(), 21u);
  lv.run(3);
  EXPECT_EQ(GameManager::scene()->LavaObjs.size(), 20u);
  EXPECT_EQ(lv.childCount("StoneParent"), 20u);
  EXPECT_FALSE(lavaAt(lv, 20)->IsHitedWithWater);
  // One particle never turned, so the clean-up never starts.
  EXPECT_EQ(lv.childCount("LavaParent"), 21u);
}

// Every particle turned: the clean-up starts in the frame the last one
// turns and takes away exactly one particle a frame.
void expectCleanUpOneAFrame(Level& lv, size_t n) {
  std::vector<std::pair<size_t, size_t>> perFrame;  // turned, lava left
  ASSERT_TRUE(lv.runUntil(6, [&] {
    perFrame.emplace_back(GameManager::scene()->LavaObjs.size(), lv.childCount("LavaParent"));
    return perFrame.back().second == 0;
  })) << "the lava was never cleared";
  size_t start = 0;
  while (perFrame[start].first < n) {
    EXPECT_EQ(perFrame[start].second, n) << "frame " << start;
    ++start;
  }
  for (size_t k = 0; k < n; ++k) EXPECT_EQ(perFrame[start + k].second, n - 1 - k) << "clean-up frame " << k;
  EXPECT_EQ(perFrame.size(), start + n);
}

TEST(Lava, CleanUpTakesOneFramePerParticleOnceAllHaveTurned) {
  Json o = frame();
  o.push_back(pile("Lava", "LavaDrop", {-1.6, kGroundTop + 0.35f, 0}, {1.4, 0.7}, 20, "LavaParent"));
  o.push_back(pile("Water", "WaterDrop", {-1.6, 0.5, 0}, {0.16, 0.16}, 1, "WaterParent"));
  Level lv(8, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  expectCleanUpOneAFrame(lv, 20);
  // Stones outlive the lava they came from.
  EXPECT_EQ(lv.childCount("StoneParent"), 20u);
}

TEST(Lava, SheepLavaSpreadsToo) {
  Json o = frame();
  o.push_back(pile("Lava", "SheepLavaDrop", {-1.6, kGroundTop + 0.35f, 0}, {1.4, 0.7}, 20, "LavaParent"));
  o.push_back(pile("Water", "WaterDrop", {-1.6, 0.5, 0}, {0.16, 0.16}, 1, "WaterParent"));
  Level lv(8, o, "sheep");
  ASSERT_TRUE(lv.ok()) << lv.error();
  expectCleanUpOneAFrame(lv, 20);
}

TEST(Stone, WaterOnAStoneHissesAwayOnlyWhileTheLevelIsUndecided) {
  Level lv(8, walls({}, {drop("WaterDrop", 0, -2.0)}, {drop("Stone", 0, kGroundTop + 0.08f)}));
  ASSERT_TRUE(lv.ok()) << lv.error();
  pf::GameObject* stone = lv.find("Stone");
  ASSERT_TRUE(lv.runUntil(1, [&] { return lv.childCount("WaterParent") == 0; }));
  EXPECT_EQ(lv.sounds("OnLavaMix"), 1u);
  ASSERT_NE(stone->findChild("Smoke"), nullptr);
  lv.run(1.6);
  EXPECT_EQ(stone->findChild("Smoke"), nullptr) << "the puff lasts 1.5 s";

  GameManager::isLevelFailed = true;
  lv.engine().instantiate("WaterDrop", {0, -2.0f, 1.5f}, 0, lv.find("WaterParent"));
  ASSERT_TRUE(lv.runUntil(1, [&] { return lv.childCount("WaterParent") == 0; }));
  EXPECT_EQ(lv.sounds("OnLavaMix"), 1u) << "no hiss once the level is decided";
  EXPECT_NE(stone->findChild("Smoke"), nullptr);
}

TEST(Stone, ACharacterTouchingOneStonePassesThroughEveryStone) {
  Json o = walls({}, {}, {drop("Stone", -1.2, kGroundTop + 0.08f), drop("Stone", 1.2, kGroundTop + 0.08f)});
  o.push_back(prefab("Lanko", "Lanko", {-1.2, -2.0, 1}));
  o.push_back(prefab("Dog", "Dog", {1.2, -1.0, 1}));
  Level lv(8, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.run(1.5);
  pf::GameObject* lanko = lv.find("Lanko");
  pf::GameObject* dog = lv.find("Dog");
  const float lankoHalf = 0.475f;
  EXPECT_NEAR(lanko->position().y, kGroundTop + lankoHalf, 0.05f) << "through the stone onto the ground";
  // The dog is not one of the characters stones let through: it stands on
  // the other stone until Lanko has touched a stone.
  EXPECT_GT(dog->position().y, kGroundTop + 0.275f + 0.12f);
  // Lanko, dropped on the stone he never touched, falls through it too.
  lanko->setPosition({1.2f, -1.8f, 1});
  lv.engine().destroy(dog);
  lv.run(1.5);
  EXPECT_NEAR(lanko->position().y, kGroundTop + lankoHalf, 0.05f);
}

TEST(ParticlePile, ExpandsIntoTheParentBeforeTheLevelCountsItsLava) {
  Json o = frame();
  o.push_back(pile("Lava", "LavaDrop", {-1, 0, 0}, {1.0, 0.5}, 37, "LavaParent"));
  o.push_back(pile("Water", "WaterDrop", {1, 0, 0}, {1.0, 0.5}, 0, "WaterParent"));
  o.back()["components"][0]["spacing"] = 0.2;
  Level lv(8, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.frames(1);
  EXPECT_EQ(lv.childCount("LavaParent"), 37u);
  EXPECT_EQ(GameManager::scene()->alllava.size(), 37u);
  // Filling by spacing: 5 across a 1.0 wide box, two rows 0.173 apart fit
  // a 0.5 tall one, the shifted row one shorter.
  EXPECT_EQ(lv.childCount("WaterParent"), 5u + 4u);
  pf::GameObject* water = lv.find("WaterParent");
  for (size_t i = 0; i < water->childCount(); ++i) {
    pf::Vec3 p = water->child(i)->position();
    EXPECT_EQ(water->child(i)->tag, "Water");
    // Half a step from the edges, give or take the pile's small unevenness.
    const float margin = 0.1f - 0.02f;
    EXPECT_GE(p.x, 0.5f + margin);
    EXPECT_LE(p.x, 1.5f - margin);
    EXPECT_GE(p.y, -0.25f + margin);
    EXPECT_LE(p.y, 0.25f - margin);
  }
  // Every lava particle carries its glow.
  EXPECT_NE(lv.find("LavaParent")->child(0)->findChild("RisingEmbers"), nullptr);
}

TEST(ParticlePile, ACountBeyondTheBoxStacksUpwardAndAMissingParentIsAnError) {
  Json o = frame();
  o.push_back(pile("Lava", "LavaDrop", {0, 0, 0}, {0.5, 0.2}, 12, "LavaParent"));
  o.back()["components"][0]["spacing"] = 0.25;
  o.push_back(pile("Lost", "WaterDrop", {0, 2, 0}, {0.5, 0.5}, 4, "NoSuchParent"));
  Level lv(8, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  EXPECT_EQ(lv.childCount("LavaParent"), 12u);
  EXPECT_FALSE(lv.events("log", "text", "ParticlePile on Lost: no object named \"NoSuchParent\"").empty());
}

TEST(WaterLevel6, WaterFlowsThroughTheCharacters) {
  for (bool flows : {false, true}) {
    Json o = frame();
    // Rumo in a well just his width, so water cannot spill past him.
    o.push_back(prefab("Rumo", "Rumo", {0, kGroundTop + 0.6f, 1}));
    o.push_back(object("WellLeft", {-0.37f, -2.0f, 0}, {{{"type", "BoxCollider2D"}, {"size", {0.1, 2.0}}}}));
    o.push_back(object("WellRight", {0.37f, -2.0f, 0}, {{{"type", "BoxCollider2D"}, {"size", {0.1, 2.0}}}}));
    o.push_back(pile("Water", "WaterDrop", {0, 0.2, 0}, {0.4, 0.4}, 12, "WaterParent"));
    if (flows) o.push_back(object("Water6", {0, 0, 0}, {{{"type", "WaterLevel6"}}}));
    Level lv(8, o);
    ASSERT_TRUE(lv.ok()) << lv.error();
    lv.run(2);
    pf::GameObject* water = lv.find("WaterParent");
    float lowest = 1e9f;
    for (size_t i = 0; i < water->childCount(); ++i) lowest = std::min(lowest, water->child(i)->position().y);
    if (flows) EXPECT_LT(lowest, kGroundTop + 0.2f) << "water reached the ground under Rumo";
    else EXPECT_GT(lowest, lv.find("Rumo")->position().y) << "water rests on Rumo";
  }
}

TEST(BaseWall, GrassClearsEvenAFailedLevelAndStonesCrumble) {
  Json o = walls({}, {}, {drop("Stone", 1.0, kGroundTop + 0.08f)});
  o.push_back(object("Wall", {0, kGroundTop + 0.1f, 0}, {{{"type", "BoxCollider2D"}, {"size", {1.0, 0.2}}}, {{"type", "BaseWall"}}}));
  o.push_back(object("Grass", {0, -2.0, 1}, {{{"type", "RigidBody2D"}}, {{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}}}, "Grass"));
  Level lv(8, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  GameManager::isLevelFailed = true;
  ASSERT_TRUE(lv.runUntil(1, [] { return bool(GameManager::isLevelClear); }));
  EXPECT_EQ(lv.sounds("OnGroundWood"), 1u);
  EXPECT_NEAR(pf::BaseWall::Collobj.x, 0.f, 0.01f);
  EXPECT_NEAR(pf::BaseWall::Collobj.y, kGroundTop + 0.35f, 0.05f);
  lv.find("Stone")->setPosition({0.38f, -2.0f, 100});
  ASSERT_TRUE(lv.runUntil(1, [&] { return lv.childCount("StoneParent") == 0; }));
}

}  // namespace
