// The hero-pair collider scripts, row by row, each through a real contact:
// a character (or a stone) falling onto a platform, bomb, weight, blade or
// zone that carries the script.
#include <cmath>
#include <map>

#include "engine/Physics.h"
#include "game/flow/GameManager.h"
#include "game/levels/hero/Lv10.h"
#include "game/levels/hero/Lv11.h"
#include "game/levels/hero/Lv12.h"
#include "game/levels/hero/Lv13.h"
#include "game/levels/hero/Lv14.h"
#include "game/levels/hero/Lv17.h"
#include "game/levels/hero/Lv3.h"
#include "game/levels/hero/Lv30.h"
#include "mechanics_fixture.h"

using namespace mech;

namespace {

// Marks a row whose character keeps its body and collider. Being negative, it cannot be mistaken
// for a delay, where 0 means at once.
constexpr double kStays = -1;

// Tag and prefab name differ for Croco alone, whose prefab is Crocodile. An unlisted tag makes
// at() throw, so a new row with a new character needs an entry here first.
std::string prefabOf(const std::string& tag) {
  static const std::map<std::string, std::string> k{{"Rumo", "Rumo"},   {"Lanko", "Lanko"},         {"Dog", "Dog"},
                                                    {"Villan", "Villan"}, {"Croco", "Crocodile"}, {"Snake", "Snake"},
                                                    {"Stone", "Stone"}};
  return k.at(tag);
}

// Searches the registry of all statics by class and name, so the tables can name a flag as text.
// Returns null when the level has no such static; the table tests assert on that before they use
// it.
pf::LevelStatic* levelStatic(int level, const std::string& name) {
  for (pf::LevelStatic* s : pf::LevelStatic::all())
    if (std::string(s->cls()) == "Lv" + std::to_string(level) && s->name() == name) return s;
  return nullptr;
}

// When a level static first turned true, from the trace.
double setAt(const Level& lv, int level, const std::string& name) {
  for (auto& e : lv.events("static", "name", name))
    if (e["class"] == "Lv" + std::to_string(level) && e["value"] == true) return e["t"].get<double>();
  return -1;
}

// A null object counts as having no body, so a failed find() reads the same as a character whose
// physics was taken.
bool hasBody(pf::GameObject* o) { return o && o->getComponent<pf::RigidBody2D>(); }
bool hasCollider(pf::GameObject* o) { return o && o->getComponent<pf::Collider2D>(); }

// A static platform with `script`, and `who` dropped onto it.
Json dropOnto(int level, const std::string& script, const std::string& tag, Json extra = Json::array()) {
  // The platform's top is at -2.0 + 0.15 = -1.85, and the character starts above it at y -1.0, so
  // the contact comes from a real fall. Entries in extra are appended to the scene as they are.
  Json o = frame();
  o.push_back(object("Base", {0, -2.0f, 0}, {{{"type", "BoxCollider2D"}, {"size", {1.6, 0.3}}}, {{"type", script}}}));
  Json who = prefab(prefabOf(tag), tag == "Croco" ? "Crocodile" : tag, {0, -1.0f, 1});
  o.push_back(who);
  for (auto& e : extra) o.push_back(e);
  // These are the levels whose Lanko rows expect an idle clip. Placing the script on an active
  // object keeps the fixture from adding its switched-off one, so here the level's every-frame
  // story runs too.
  if (level == 19 || level == 23) o.push_back(object("Level", {0, 0, 0}, {{{"type", "Lv" + std::to_string(level)}}}));
  return o;
}

// --- Lv1Base ----------------------------------------------------------------

struct Landing {
  // pinDownAfter is in seconds from the landing, or kStays. idle tells whether Lanko must be given
  // his looping Idle clip once.
  int level;
  const char* tag;
  const char* flag;
  double pinDownAfter;
  bool idle = false;
};

// A character without a row for its level is expected to land without effect; the quiet-landing
// test below samples such pairs. Delays in one level can differ by character: in level 28 Rumo
// keeps his physics while the dog is pinned after 0.3 s.
const Landing kLandings[] = {
    {1, "Lanko", "LankoBase", kStays},   {3, "Lanko", "LankoBase", 0},     {5, "Lanko", "LankoBase", 0.5},
    {5, "Rumo", "RumoBase", 0.5},        {6, "Lanko", "LankoBase", 0.5},   {6, "Rumo", "RumoBase", 0.5},
    {7, "Lanko", "LankoBase", 0.5},      {7, "Rumo", "RumoBase", 0.5},     {8, "Lanko", "LankoBase", 0.5},
    {9, "Lanko", "LankoBase", 0.5},      {9, "Rumo", "RumoBase", 0.5},     {11, "Rumo", "RumoBase", 0.5},
    {11, "Dog", "DogBase", 0.5},         {12, "Lanko", "LankoBase", 0.5},  {13, "Rumo", "RumoBase", 0.5},
    {14, "Lanko", "LankoBase", 0.5},     {15, "Rumo", "RumoBase", 0.5},    {16, "Rumo", "RumoBase", 0.5},
    {17, "Rumo", "RumoBase", 0.5},       {18, "Lanko", "LankoBase", 0.3},  {18, "Rumo", "RumoBase", 0.3},
    {19, "Lanko", "LankoBase", 0, true}, {19, "Rumo", "RumoBase", kStays}, {19, "Dog", "DogBase", kStays},
    {20, "Lanko", "LankoBase", 0},       {20, "Rumo", "RumoBase", 0},      {21, "Rumo", "RumoBase", kStays},
    {22, "Lanko", "LankoBase", 0},       {22, "Rumo", "RumoBase", 0},      {23, "Lanko", "LankoBase", 0, true},
    {23, "Rumo", "RumoBase", 0},         {24, "Lanko", "LankoBase", 0},    {24, "Rumo", "RumoBase", kStays},
    {25, "Rumo", "RumoBase", 0},         {26, "Rumo", "RumoBase", 0},      {27, "Rumo", "RumoBase", 0},
    {28, "Rumo", "RumoBase", kStays},    {28, "Dog", "DogBase", 0.3},      {29, "Rumo", "RumoBase", 0},
    {30, "Rumo", "RumoBase", 0},
};

void PrintTo(const Landing& c, std::ostream* os) { *os << "level " << c.level << " " << c.tag; }

class Landings : public ::testing::TestWithParam<Landing> {};

TEST_P(Landings, LandingSetsTheBaseAndPinsDownOnTime) {
  const Landing& c = GetParam();
  Level lv(c.level, dropOnto(c.level, "Lv1Base", c.tag));
  ASSERT_TRUE(lv.ok()) << lv.error();
  // Finds the character by its tag, which works because no row here uses Croco, the one tag whose
  // object has another name.
  pf::GameObject* who = lv.find(c.tag);
  pf::LevelStatic* flag = levelStatic(c.level, c.flag);
  ASSERT_NE(flag, nullptr);
  ASSERT_TRUE(lv.runUntil(1.5, [&] { return bool(*flag); })) << "never landed";
  double landed = lv.time();
  if (c.pinDownAfter == kStays) {
    // Twice the longest delay in the table, so a late pin-down would show.
    lv.run(1.0);
    EXPECT_TRUE(hasBody(who) && hasCollider(who)) << "keeps its physics";
  } else if (c.pinDownAfter == 0) {
    // Checked in the very frame in which the flag was first seen, with no frame run in between.
    EXPECT_FALSE(hasBody(who) || hasCollider(who)) << "pinned down at once";
  } else {
    // Looks 0.05 s before and after the due time: for 0.5 that is 0.45 s with physics and 0.55 s
    // without.
    lv.run(c.pinDownAfter - 0.05);
    EXPECT_TRUE(hasBody(who) && hasCollider(who)) << "still falling at " << lv.time() - landed;
    lv.run(0.1);
    EXPECT_FALSE(hasBody(who) || hasCollider(who)) << "pinned down " << c.pinDownAfter << " s after landing";
  }
  // Counted in every row, also where Rumo or the dog lands, so a stray idle clip on Lanko would
  // fail those as well.
  size_t idles = 0;
  for (auto& e : lv.events("anim", "object", "Lanko"))
    if (e["clip"] == "Idle" && e["loop"] == true && std::fabs(e["timescale"].get<double>() - 1.5) < 1e-6) ++idles;
  EXPECT_EQ(idles, c.idle ? 1u : 0u);
}

// The tag is part of the name because levels repeat: L5_Lanko and L5_Rumo would otherwise collide.
INSTANTIATE_TEST_SUITE_P(Rows, Landings, ::testing::ValuesIn(kLandings), [](const auto& info) {
  return "L" + std::to_string(info.param.level) + "_" + info.param.tag;
});

TEST(Landings, LevelsWithoutRowsAndOtherCharactersLandQuietly) {
  // Levels 2, 4 and 10 have no row at all; 3 and 5 have rows, but not for these characters.
  for (auto [level, tag] : {std::pair{2, "Lanko"}, {4, "Rumo"}, {10, "Lanko"}, {3, "Rumo"}, {5, "Dog"}}) {
    Level lv(level, dropOnto(level, "Lv1Base", tag));
    ASSERT_TRUE(lv.ok()) << lv.error();
    lv.run(1.5);
    // Stricter than looking at one flag: no static of any class may have been written during the
    // whole run.
    EXPECT_TRUE(lv.events("static").empty()) << "level " << level << " " << tag;
    EXPECT_TRUE(hasBody(lv.find(tag)));
  }
}

// --- bombs, weights, blades ---------------------------------------------------

pf::Vec3 posOf(int level) {
  // The position is a plain member of each level class and cannot be looked up by name as the
  // flags can. A new row with marksSpot needs its level added here, or it is compared with the
  // default value.
  switch (level) {
    case 3: return pf::Lv3::pos;
    case 11: return pf::Lv11::pos;
    case 12: return pf::Lv12::pos;
    case 13: return pf::Lv13::pos;
    case 14: return pf::Lv14::pos;
    case 17: return pf::Lv17::pos;
    case 30: return pf::Lv30::pos;
    default: return {};
  }
}

// What the victim has left in the frame of the hit, except LosesBothLater, which is checked around
// its delay. LosesBoth and PinnedDown are checked alike: body and collider are both gone.
enum class After { Untouched, LosesCollider, LosesBoth, LosesBothLater, PinnedDown };

// One contact per row. selfGoes speaks of the object that carries the script: the falling bomb or
// weight, or for a blade the platform the character lands on.
struct Hit {
  const char* script;  // the falling prefab: "Bomb", "Weight"; or "Blade" (the character falls on it)
  int level;
  const char* tag;
  const char* flag;
  bool marksSpot;
  After victim;
  bool selfGoes;
  const char* cry = nullptr;
  double later = 0.5;  // LosesBothLater: seconds after the hit
};

// Flags must match the statics' names letter by letter, and these differ between levels: CorcoDie
// in level 12, CrocoDie in level 30. One script may also treat its victims differently within a
// level, as the level 13 blade goes after hitting the dog but stays after hitting Rumo.
const Hit kHits[] = {
    {"Bomb", 3, "Villan", "VillanDie", true, After::Untouched, true},
    {"Bomb", 3, "Lanko", "LankoDie", true, After::Untouched, true},
    {"Bomb", 11, "Dog", "DogDie", true, After::Untouched, true},
    {"Bomb", 11, "Rumo", "RumoDie", true, After::Untouched, true},
    {"Bomb", 14, "Villan", "VillanDie", true, After::LosesBoth, true},
    {"Bomb", 14, "Rumo", "RumoDie", true, After::LosesCollider, true},
    {"Bomb", 17, "Snake", "SnakeDie", true, After::LosesBothLater, true},
    {"Bomb", 30, "Dog", "DogDie", true, After::Untouched, true},
    {"Bomb", 30, "Croco", "CrocoDie", true, After::Untouched, true},
    {"Weight", 2, "Dog", "DogHit", false, After::Untouched, true},
    {"Weight", 6, "Dog", "DogHit", false, After::Untouched, true},
    {"Weight", 10, "Lanko", "LankoWalk", false, After::Untouched, false},
    {"Weight", 12, "Rumo", "RumoDie", true, After::Untouched, true},
    {"Weight", 12, "Croco", "CorcoDie", true, After::LosesCollider, true},
    {"Weight", 27, "Dog", "DogHit", false, After::Untouched, true},
    {"Blade", 10, "Lanko", "LankoDie", false, After::PinnedDown, false},
    {"Blade", 13, "Dog", "DogDie", true, After::LosesBothLater, true, "OnDogDeth"},
    {"Blade", 13, "Rumo", "RumoDie", true, After::LosesBothLater, false, "OnMan", 0.3},
    {"Blade", 21, "Rumo", "RumoDie", false, After::PinnedDown, false},
    {"Blade", 29, "Villan", "VillanDie", false, After::PinnedDown, false},
};

void PrintTo(const Hit& c, std::ostream* os) { *os << c.script << " level " << c.level << " " << c.tag; }

class Hits : public ::testing::TestWithParam<Hit> {};

TEST_P(Hits, TheHitSetsItsFlagAndTakesWhatItTakes) {
  const Hit& c = GetParam();
  const bool blade = std::string(c.script) == "Blade";
  const std::string victimName = std::string(c.tag) == "Croco" ? "Crocodile" : c.tag;
  Json o = frame();
  if (blade) {
    // Replaces the frame made above, since dropOnto brings its own. In the other branch the roles
    // are reversed: the victim waits near the ground at y -2.4 and the bomb or weight falls on it
    // from -0.6.
    o = dropOnto(c.level, "LvBlade", c.tag);
  } else {
    o.push_back(prefab(prefabOf(c.tag), victimName, {0, -2.4f, 1}));
    o.push_back(prefab(c.script, c.script, {0, -0.6f, 1.5}));
  }
  Level lv(c.level, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  pf::GameObject* victim = lv.find(victimName);
  // Taken before the hit, because the object may be destroyed by it and a raw pointer could not be
  // asked afterwards.
  pf::ObjRef self(lv.find(blade ? "Base" : c.script));
  pf::LevelStatic* flag = levelStatic(c.level, c.flag);
  ASSERT_NE(flag, nullptr);
  ASSERT_TRUE(lv.runUntil(2, [&] { return bool(*flag); })) << "no hit";
  // Read before any further frame runs, as the victim may still move and the marked spot is
  // compared to within 0.001.
  pf::Vec3 at = victim->position();
  // Where the level script shows the blast: the victim's place at the hit.
  if (c.marksSpot) {
    pf::Vec3 spot = posOf(c.level);
    EXPECT_NEAR(spot.x, at.x, 1e-3f);
    EXPECT_NEAR(spot.y, at.y, 1e-3f);
  }
  switch (c.victim) {
    case After::Untouched: EXPECT_TRUE(hasBody(victim) && hasCollider(victim)); break;
    case After::LosesCollider: EXPECT_TRUE(hasBody(victim) && !hasCollider(victim)); break;
    case After::LosesBoth:
    case After::PinnedDown: EXPECT_FALSE(hasBody(victim) || hasCollider(victim)); break;
    case After::LosesBothLater:
      // With the default delay this looks at 0.45 s and 0.55 s after the hit; for Rumo on the
      // level 13 blade, where it is 0.3, at 0.25 s and 0.35 s.
      lv.run(c.later - 0.05);
      EXPECT_TRUE(hasBody(victim) && hasCollider(victim));
      lv.run(0.1);
      EXPECT_FALSE(hasBody(victim) || hasCollider(victim)) << "gone " << c.later << " s after the hit";
      break;
  }
  // Leaves time for the bomb, weight or blade to go. The check is that it is gone by then, not at
  // which moment it went.
  lv.run(0.4);
  EXPECT_EQ(self.exists(), !c.selfGoes);
  if (c.cry) EXPECT_EQ(lv.sounds(c.cry), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, Hits, ::testing::ValuesIn(kHits), [](const auto& info) {
  return std::string(info.param.script) + "_L" + std::to_string(info.param.level) + "_" + info.param.tag;
});

// The dog at y -1.6 stands between the bomb at -0.6 and Rumo at -2.5. Both are level 11 victims,
// so Rumo is spared by the order of contact alone. The second pair, at x 1.5, is far enough aside
// to be a separate case.
TEST(Bomb, GoesOffOnItsFirstVictimOnlyAndIgnoresOthers) {
  Json o = frame();
  o.push_back(prefab("Rumo", "Rumo", {0, -2.5f, 1}));
  o.push_back(prefab("Dog", "Dog", {0, -1.6f, 1}));
  o.push_back(prefab("Villan", "Villan", {1.5f, -2.4f, 1}));
  o.push_back(prefab("Bomb", "Bomb", {0, -0.6f, 1.5}));
  o.push_back(prefab("Bomb", "Bomb2", {1.5f, -0.6f, 1.5}));
  Level lv(11, o);
  ASSERT_TRUE(lv.ok()) << lv.error();
  lv.run(2);
  EXPECT_TRUE(*levelStatic(11, "DogDie"));
  EXPECT_FALSE(*levelStatic(11, "RumoDie")) << "the bomb was gone before it reached Rumo";
  EXPECT_EQ(lv.find("Bomb"), nullptr);
  EXPECT_NE(lv.find("Bomb2"), nullptr) << "level 11 bombs do not go off on the villain";
}

// Stones landing one after another on the level's blade, the stars switched
// off between them.
TEST(Blade, TheFirstStoneClanksAndEveryStoneLightsTheStars) {
  // A level script is placed on an active object with its stars wired up, so the fixture adds
  // none. Both stones fit on the blade, which reaches from -0.8 to 0.8, and StoneB starts a unit
  // higher so that it lands later.
  for (int level : {10, 21, 29}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Json o = frame();
    o.push_back(object("Blade", {0, -2.6f, 0}, {{{"type", "BoxCollider2D"}, {"size", {1.6, 0.2}}}, {{"type", "LvBlade"}}}));
    o.push_back(object("Stars", {0, 0, 0}));
    o.push_back(object("Level", {0, 0, 0}, {{{"type", "Lv" + std::to_string(level)}, {"StarParticals", "Stars"}}}));
    o.push_back(prefab("Stone", "StoneA", {-0.4f, -2.2f, 100}));
    o.push_back(prefab("Stone", "StoneB", {0.4f, -1.2f, 100}));
    Level lv(level, o);
    ASSERT_TRUE(lv.ok()) << lv.error();
    pf::GameObject* stars = lv.find("Stars");
    ASSERT_TRUE(lv.runUntil(1, [&] { return stars->activeSelf(); }));
    EXPECT_TRUE(*levelStatic(level, "StoneBase"));
    EXPECT_EQ(lv.sounds("OnStoneHit"), 1u);
    // Without this the next wait would end at once, the stars still being lit from the first
    // stone.
    stars->setActive(false);
    ASSERT_TRUE(lv.runUntil(1, [&] { return stars->activeSelf(); })) << "the second stone lights them again";
    // The count covers the whole run, so it is still one after two landings.
    EXPECT_EQ(lv.sounds("OnStoneHit"), 1u) << "only the first stone clanks";
  }
}

TEST(VillanAttack, CatchesLankoOnceThenLetsHimThroughOrTakesHisPhysics) {
  // Both levels set the same flag when he is caught and differ in what follows: in 5 he falls on,
  // in 8 he loses body and collider.
  for (int level : {5, 8}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Json o = frame();
    o.push_back(object("Zone", {0, -2.0f, 0}, {{{"type", "BoxCollider2D"}, {"size", {1.0, 0.2}}}, {{"type", "VillanAttack"}}}));
    o.push_back(prefab("Lanko", "Lanko", {0, -1.2f, 1}));
    Level lv(level, o);
    ASSERT_TRUE(lv.ok()) << lv.error();
    pf::LevelStatic* caught = levelStatic(level, "Villattack");
    ASSERT_TRUE(lv.runUntil(1, [&] { return bool(*caught); }));
    pf::GameObject* lanko = lv.find("Lanko");
    // Taken in the frame of the catch, as the height he must still have a second later in level 8.
    float y = lanko->position().y;
    lv.run(1);
    if (level == 5) {
      // The zone's underside is at -2.1 and the ground top at -3.0, so a height below -2.4 means
      // he has left the zone behind.
      EXPECT_LT(lanko->position().y, -2.4f) << "through the zone down to the ground";
    } else {
      EXPECT_FALSE(hasBody(lanko) || hasCollider(lanko));
      EXPECT_FLOAT_EQ(lanko->position().y, y) << "held where he was caught";
    }
  }
}

TEST(LvLanko, RumoAndTheDogPassThroughLankoButTheVillainDoesNot) {
  for (const char* tag : {"Rumo", "Dog", "Villan"}) {
    SCOPED_TRACE(tag);
    Json o = frame();
    o.push_back(prefab("Lanko", "Lanko", {0, -2.5f, 1}));
    // Gives the script to the Lanko just added, so this must come before the other character is
    // pushed.
    o.back()["components"] = {{{"type", "LvLanko"}}};
    o.push_back(prefab(tag, tag, {0, -1.0f, 1}));
    Level lv(8, o);
    ASSERT_TRUE(lv.ok()) << lv.error();
    lv.run(1.5);
    // Lanko himself starts at -2.5. A character resting on him stays above -2.4, while one that
    // passes through comes down to his height.
    bool through = lv.find(tag)->position().y < -2.4f;
    EXPECT_EQ(through, std::string(tag) != "Villan");
  }
}

}  // namespace
