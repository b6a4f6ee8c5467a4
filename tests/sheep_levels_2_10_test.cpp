// Sheep levels 2 to 10 played for real: for each level the pulls that clear
// it, and for each way it fails a wrong order with the outcome, the level
// statics and the death markers it must leave. The edge cases of the level
// scripts run through sessions stepped frame by frame, some on a copy of
// the content with one scene changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "SheepPlays.h"
#include "TraceHelpers.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/Dog_lv3.h"
#include "game/levels/sheep/Level10.h"
#include "game/levels/sheep/Level2.h"
#include "game/levels/sheep/Level3.h"
#include "game/levels/sheep/Level6.h"
#include "game/levels/sheep/Level7.h"
#include "game/levels/sheep/Level9.h"

using namespace pf;
using namespace pf::test;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60;

Traced play(int n, const std::vector<app::TapSpec>& taps, double seconds = 12) {
  return traced(sheepLevel(n, seconds, taps), builtInContent());
}

double firstTime(const Traced& t, const std::string& ev, const json& match) { return timeOf(t.first(ev, match)); }

app::TapSpec pull(int pin, double at) { return {"PinParent" + std::to_string(pin), at}; }
app::TapSpec pull(const char* pin, double at) { return {pin, at}; }

// --- the level table ------------------------------------------------------------------

struct Case {
  const char* what;
  int level;
  std::vector<app::TapSpec> taps;
  const char* outcome;
  std::set<std::string> statics;  // exactly these of the level's own statics end true
  std::set<std::string> marked;   // exactly these characters show a death marker
};

void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << ": " << c.what; }

class SheepLevelTable : public ::testing::TestWithParam<Case> {};

TEST_P(SheepLevelTable, PullsEndTheLevelAsItsStorySays) {
  const Case& c = GetParam();
  Traced t = play(c.level, c.taps);
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;
  EXPECT_EQ(t.result.outcome, c.outcome);
  EXPECT_EQ(levelStatics(t, c.level), c.statics);
  EXPECT_EQ(marked(t), c.marked);
  // Every pull of the table is taken: a refused tap would test another order.
  for (auto& tap : c.taps) EXPECT_TRUE(pulledAt(t, tap.at)) << tap.object << "@" << tap.at << " was not pulled";
  if (std::string(c.outcome) == "fail") {
    EXPECT_TRUE(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}}));
    EXPECT_FALSE(t.first("outcome", {{"result", "clear"}}));
  } else {
    EXPECT_FALSE(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
    EXPECT_EQ(t.result.levelNo, c.level + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SheepLevelTable,
    ::testing::Values(
        // Level 2: the right half of the tank's floor pours into the trough.
        Case{"the pin over the trough", 2, {pull("PinParentRight", 0.5)}, "clear", {}, {}},
        Case{"the pin over the drain: the trough stays dry", 2, {pull("PinParentLeft", 0.5)}, "fail", {}, {}},
        Case{"the drain's pin, then the trough's before the count", 2,
             {pull("PinParentLeft", 0.5), pull("PinParentRight", 1.6)}, "fail", {}, {}},
        // Level 3: the stone first kills the dog; then both fences.
        Case{"stone, lamb's fence, sheep's fence", 3, {pull("PinParent", 0.5), pull(2, 2.0), pull(3, 3.5)}, "clear",
             {"sheepWalk"}, {"Dog"}},
        Case{"stone, sheep's fence, lamb's fence", 3, {pull("PinParent", 0.5), pull(3, 2.0), pull(2, 3.5)}, "clear",
             {"sheepWalk"}, {"Dog"}},
        Case{"the lamb's fence first: the dog gets the lamb", 3, {pull(2, 0.5)}, "fail", {}, {"SmallSheep"}},
        Case{"the sheep's fence first: the dog turns on the sheep", 3, {pull(3, 0.5)}, "fail", {"sheepWalk"},
             {"Sheep"}},
        // Level 4: the fox onto the knife, then the jail's door.
        Case{"fox, then door", 4, {pull(1, 0.5), pull(2, 2.5)}, "clear", {"sheepwalk"}, {"Fox"}},
        Case{"the door first: the fox gets in", 4, {pull(2, 0.5)}, "fail", {"foxattech"}, {"Sheep"}},
        // Level 5: the grass down and the lava away, either way round.
        Case{"grass, then lava away", 5, {pull(1, 0.5), pull(4, 1.6)}, "clear", {}, {}},
        Case{"lava away, then grass", 5, {pull(4, 0.5), pull(1, 1.6)}, "clear", {}, {}},
        Case{"the tank's side: the lava burns the grass", 5, {pull(2, 0.5)}, "fail", {}, {}},
        Case{"the basin's gate, then the lava: it runs to the sheep", 5, {pull(3, 0.5), pull(4, 1.6)}, "fail", {},
             {"Sheep"}},
        // Level 6: the water onto the lava through the funnel, then the gates.
        Case{"water, funnel, gates", 6, {pull(1, 0.5), pull(2, 2.0), pull(3, 4.0), pull(4, 5.5)}, "clear", {}, {}},
        Case{"funnel, water, gates the other way", 6, {pull(2, 0.5), pull(1, 2.0), pull(4, 4.0), pull(3, 5.5)},
             "clear", {}, {}},
        Case{"the sheep's gate on live lava", 6, {pull(3, 0.5)}, "fail", {"Bigsheep"}, {"Sheep"}},
        Case{"the water held in the funnel, the lamb's gate", 6, {pull(1, 0.5), pull(4, 2.0)}, "fail",
             {"SmallSheep"}, {"SmallSheep"}},
        // Level 7: the stone onto the knife, then the fence and the grass.
        Case{"stone, fence, grass", 7, {pull(1, 0.5), pull(2, 2.0), pull(3, 3.5)}, "clear", {"stonedone", "Bgsheep2"},
             {}},
        Case{"fence, stone, grass", 7, {pull(2, 0.5), pull(1, 2.0), pull(3, 3.5)}, "clear", {"stonedone", "Bgsheep2"},
             {}},
        Case{"fence and grass first: into the pit", 7, {pull(2, 0.5), pull(3, 2.0)}, "fail", {"Bigsheep"},
             {"Sheep"}},
        // Level 8: the lion onto the bomb, then the lamb walks home.
        Case{"lion, then lamb", 8, {pull(2, 0.5), pull(1, 2.0)}, "clear", {"sheepwalk"}, {"Lion"}},
        Case{"the lamb first: onto the lion", 8, {pull(1, 0.5)}, "fail", {}, {"SmallSheep"}},
        // Level 9: the plant down to fire at the fox, then the fox's pin and the lamb.
        Case{"plant, fox's pin, lamb", 9, {pull(2, 0.5), pull(3, 2.5), pull(1, 4.0)}, "clear",
             {"ishootbullet", "isshoot"}, {"Fox"}},
        Case{"plant, its base, fox's pin, lamb", 9, {pull(2, 0.5), pull(4, 2.5), pull(3, 4.0), pull(1, 5.5)}, "clear",
             {"ishootbullet", "isshoot"}, {"Fox"}},
        Case{"the fox's pin first: onto the big sheep", 9, {pull(3, 0.5)}, "fail", {}, {"Sheep"}},
        Case{"the lamb first: onto the fox", 9, {pull(1, 0.5)}, "fail", {}, {"SmallSheep"}},
        Case{"plant, then lamb: into the line of fire", 9, {pull(2, 0.5), pull(1, 2.5)}, "fail",
             {"ishootbullet", "isshoot"}, {"Fox", "SmallSheep"}},
        Case{"the plant's base first: it never fires, the lamb drops on the fox", 9,
             {pull(4, 0.5), pull(2, 1.6), pull(1, 3.0)}, "fail", {}, {"SmallSheep"}},
        // Level 10: the fox into the lion's jaws, the bomb onto the lion, the lamb, the lion's floor.
        Case{"fox, bomb, lamb, lion's floor", 10, {pull(3, 0.5), pull(2, 2.0), pull(1, 3.5), pull(4, 5.0)}, "clear",
             {}, {"Fox", "Lion"}},
        Case{"fox, bomb, lion's floor, lamb", 10, {pull(3, 0.5), pull(2, 2.0), pull(4, 3.5), pull(1, 5.0)}, "clear",
             {}, {"Fox", "Lion"}},
        Case{"the lamb first: onto the bomb", 10, {pull(1, 0.5)}, "fail", {}, {"SmallSheep"}},
        Case{"the lion's floor first: onto the big sheep", 10, {pull(4, 0.5)}, "fail", {}, {"Sheep"}},
        Case{"the bomb first: it gets the fox, the lion lives", 10, {pull(2, 0.5), pull(4, 2.0)}, "fail", {},
             {"Fox", "Sheep"}}));

// --- copies of the content with one scene changed ----------------------------------------

// The content on disk, with `edit` applied to one sheep scene; removed with it.
class EditedContent {
 public:
  EditedContent(int level, const std::function<void(json&)>& edit) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() / ("pinfold-sheep-2-10-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(serial++));
    fs::remove_all(dir_);
    fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    fs::path scene = dir_ / "sheep" / "scenes" / name;
    json j;
    std::ifstream(scene) >> j;
    edit(j);
    std::ofstream(scene) << j.dump(1);
    std::string err;
    content_ = app::loadContent(dir_.string(), err);
    EXPECT_TRUE(content_) << err;
  }
  ~EditedContent() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::shared_ptr<Content> content() const { return content_; }

 private:
  fs::path dir_;
  std::shared_ptr<Content> content_;
};

json& objectNamed(json& scene, const std::string& name) {
  for (auto& o : scene["objects"])
    if (o.value("name", "") == name) return o;
  ADD_FAILURE() << "no object " << name;
  static json none;
  return none;
}

// --- sessions stepped by hand ----------------------------------------------------------

class Stepped {
 public:
  explicit Stepped(int n, std::shared_ptr<Content> content = builtInContent()) {
    app::RunOptions opt = sheepLevel(n, 30);
    opt.trace = &trace_;
    std::string err;
    ok_ = s_.boot(opt, std::move(content), err);
    EXPECT_TRUE(ok_) << err;
  }
  ~Stepped() {
    if (!ok_) return;
    app::RunResult r;
    s_.finish(r);
  }
  bool ok() const { return ok_; }
  void runTo(double t) {
    while (s_.time() < t - 1e-9) s_.frame();
  }
  void frame() { s_.frame(); }
  double time() const { return s_.time(); }
  bool tap(const std::string& pin) { return s_.tap(pin); }
  // Each pull at its time, as a player would.
  void pulls(const std::vector<app::TapSpec>& taps) {
    for (auto& t : taps) {
      runTo(t.at);
      EXPECT_TRUE(tap(t.object)) << t.object;
    }
  }
  Engine& engine() { return s_.engine(); }
  GameObject* find(const std::string& name) { return s_.engine().find(name); }
  const std::string& outcome() const { return s_.outcome(); }
  Traced trace() {
    Traced t;
    t.text = trace_.str();
    parseEvents(t);
    return t;
  }

 private:
  std::ostringstream trace_;
  app::Session s_;
  bool ok_ = false;
};

// --- level 2 ---------------------------------------------------------------------------

// The trough counts what pours in; the check 3 s after the first pull decides,
// at 20 and above a clear, below it a fail. Exactly 20 or 19 drops, kept over
// the trough's half of the tank by a baffle, pour exactly that many in.
TEST(SheepLevel2, TwentyEntriesAtTheFirstCheckClearNineteenFail) {
  for (int drops : {20, 19}) {
    EditedContent c(2, [&](json& s) {
      json& water = objectNamed(s, "Water");
      water["pos"] = {0.66, 1.9, 0.8};
      water["components"][0]["size"] = {0.62, 1.1};
      water["components"][0]["count"] = drops;
      s["objects"].push_back({{"name", "Baffle"},
                              {"pos", {0.3, 1.8, 0}},
                              {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {0.06, 1.1}}}})}});
    });
    Stepped s(2, c.content());
    ASSERT_TRUE(s.ok());
    s.runTo(0.5);
    ASSERT_TRUE(s.tap("PinParentRight"));
    s.runTo(3.5 - kFrame / 2);
    auto* level = s.engine().findObjectOfType<Level2>();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->i, drops);
    EXPECT_FALSE(GameManager::isLevelClear || GameManager::isLevelFailed) << "decided before the check";
    s.runTo(3.6);
    EXPECT_EQ(bool(GameManager::isLevelClear), drops == 20) << drops;
    EXPECT_EQ(bool(GameManager::isLevelFailed), drops == 19) << drops;
  }
}

TEST(SheepLevel2, TheFirstCheckDecidesAndTheOtherPinIsRefusedAfterIt) {
  Traced t = play(2, {pull("PinParentLeft", 0.5), pull("PinParentRight", 3.8)}, 7);
  double check = firstTime(t, "flag", {{"name", "isLevelFailed"}, {"value", true}});
  EXPECT_NEAR(check, 3.5 + kFrame, kFrame + 1e-6);
  EXPECT_NEAR(firstTime(t, "anim", {{"clip", "3-angry sheep"}}), check, 1e-9);
  EXPECT_EQ(t.count("sound", {{"method", "OnPullpin"}}), 1);
  EXPECT_EQ(t.count("sound", {{"method", "OnLoseLevel"}}), 1);
  EXPECT_FALSE(t.first("static", {{"class", "Level2"}, {"name", "pinright"}, {"value", true}}));
  EXPECT_NEAR(firstTime(t, "outcome", {{"result", "fail"}}), check + 1, kFrame);
  // The bubble of a first pull 1.3 s after it.
  EXPECT_NEAR(firstTime(t, "sound", {{"method", "OnBubble"}}), 1.8, kFrame);
}

// --- level 3 ---------------------------------------------------------------------------

TEST(SheepLevel3, EachFenceFirstSendsTheDogAtTheSheepBehindIt) {
  struct Run {
    int pin;
    const char* target;
    const char* victim;
    bool turned;
  };
  for (Run r : {Run{2, "DogTarget", "SmallSheep", false}, Run{3, "DogTarget2", "Sheep", true}}) {
    Stepped s(3);
    ASSERT_TRUE(s.ok());
    s.runTo(0.5);
    ASSERT_TRUE(s.tap("PinParent" + std::to_string(r.pin)));
    s.runTo(0.55);
    EXPECT_TRUE(GameManager::isLevelFailed);
    GameObject* dog = s.find("Dog");
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->localScale().x < 0, r.turned) << r.pin;
    EXPECT_GT(std::abs(dog->localScale().x), 0.9f) << "turning round keeps the dog's size";
    s.runTo(2.5);
    Vec3 d = dog->position(), to = s.find(r.target)->position();
    EXPECT_NEAR(d.x, to.x, 1e-4) << r.pin;
    Traced t = s.trace();
    EXPECT_NEAR(firstTime(t, "show", {{"object", std::string(r.victim) + "/HitBurst"}}), 0.5 + kFrame + 0.6, kFrame);
    EXPECT_EQ(s.outcome(), "fail");
  }
}

TEST(SheepLevel3, AFenceAfterTheStoneRecordsNothingAndTheSheepWaitsForTheDogAndBothFencesToGo) {
  Traced t = play(3, {pull("PinParent", 0.5), pull(2, 1.6), pull(3, 2.7)});
  EXPECT_FALSE(t.first("static", {{"class", "Level3"}, {"name", "pin2"}, {"value", true}}));
  EXPECT_FALSE(t.first("static", {{"class", "Level3"}, {"name", "pin3"}, {"value", true}}));
  EXPECT_FALSE(t.first("anim", {{"object", "Dog"}, {"clip", "run"}}));
  double dogGone = firstTime(t, "destroy", {{"object", "Dog"}});
  double pin3Gone = firstTime(t, "destroy", {{"object", "PinParent3"}});
  ASSERT_GT(dogGone, 0);
  ASSERT_GT(pin3Gone, dogGone);
  // The run starts in the frame after the last of them is gone.
  EXPECT_NEAR(firstTime(t, "anim", {{"object", "Sheep"}, {"clip", "4-running sheep"}}), pin3Gone + kFrame, kFrame);
  EXPECT_EQ(t.result.outcome, "clear");
}

// --- level 4 ---------------------------------------------------------------------------

TEST(SheepLevel4, TheDoorPulledWhileTheFoxStillFallsWaitsForTheFoxToGo) {
  Traced t = play(4, {pull(1, 0.5), pull(2, 1.55)});
  ASSERT_TRUE(pulledAt(t, 1.55));
  double foxGone = firstTime(t, "destroy", {{"object", "Fox"}});
  ASSERT_GT(foxGone, 1.55);
  EXPECT_NEAR(firstTime(t, "anim", {{"object", "Sheep"}, {"clip", "4-running sheep"}}), foxGone + kFrame, kFrame);
  // Out of the jail and down by its lamb, drawn smaller there.
  double jailOpen = firstTime(t, "hide", {{"object", "Jail"}});
  EXPECT_GT(jailOpen, foxGone);
  EXPECT_GT(firstTime(t, "flag", {{"name", "isLevelClear"}, {"value", true}}), jailOpen);
  EXPECT_EQ(t.result.outcome, "clear");
}

// --- level 5 ---------------------------------------------------------------------------

// The grass is what the sheep is waiting for: once it is gone, pins 1 and 4
// no longer clear the level (and the retry button still works).
TEST(SheepLevel5, PinsOneAndFourAfterTheGrassIsGoneNeverClear) {
  Stepped s(5);
  ASSERT_TRUE(s.ok());
  s.runTo(0.4);
  s.engine().destroy(s.find("Grass"));
  s.pulls({pull(1, 0.5), pull(4, 1.6)});
  s.runTo(8);
  EXPECT_FALSE(GameManager::isLevelClear);
  EXPECT_FALSE(GameManager::isLevelFailed);
  EXPECT_EQ(s.outcome(), "none");
  Traced t = s.trace();
  EXPECT_TRUE(t.first("static", {{"class", "Level5"}, {"name", "Pin4"}, {"value", true}}));
  // Pin 4 bubbles the lava when the tank is full.
  EXPECT_NEAR(firstTime(t, "sound", {{"method", "OnBubbleLaval"}}), 1.6 + 0.3, kFrame);
}

TEST(SheepLevel5, TheBurntGrassFlaresUpAndTheSheepStampsThenTheFailSequence) {
  Traced t = play(5, {pull(2, 0.5)}, 6);
  double burnt = firstTime(t, "destroy", {{"object", "Grass"}});
  ASSERT_GT(burnt, 0.5);
  EXPECT_NEAR(firstTime(t, "show", {{"object", "GrassParticals"}}), burnt, kFrame);
  EXPECT_NEAR(firstTime(t, "sound", {{"method", "OnGrass"}}), burnt, kFrame);
  EXPECT_NEAR(firstTime(t, "anim", {{"object", "Sheep"}, {"clip", "3-angry sheep"}}), burnt, kFrame);
  double failed = firstTime(t, "flag", {{"name", "isLevelFailed"}, {"value", true}});
  EXPECT_NEAR(firstTime(t, "show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}}), failed + 0.6, kFrame);
  EXPECT_NEAR(firstTime(t, "outcome", {{"result", "fail"}}), failed + 1.6, kFrame);
}

// --- level 6 ---------------------------------------------------------------------------

// The walk ends at the lamb's second child, looked up every step: a lamb that
// moves while the big sheep walks is followed.
TEST(SheepLevel6, TheWalkEndsAtTheLambsSecondChildWhereverItHasGone) {
  Stepped s(6);
  ASSERT_TRUE(s.ok());
  s.pulls({pull(1, 0.5), pull(2, 2.0), pull(3, 4.0), pull(4, 5.5)});
  auto* level = s.engine().findObjectOfType<Level6>();
  ASSERT_TRUE(level);
  while (!level->looponce4 && s.time() < 14) s.frame();
  ASSERT_TRUE(level->looponce4) << "the walk never began";
  GameObject* lamb = s.engine().findWithTag("SmallSheep");
  GameObject* sheep = s.engine().findWithTag("Player");
  ASSERT_TRUE(lamb && sheep);
  s.runTo(s.time() + 0.3);
  ASSERT_FALSE(GameManager::isLevelClear);
  Vec3 p = lamb->position();
  lamb->setPosition({p.x + 0.25f, p.y, p.z});
  while (!GameManager::isLevelClear && s.time() < 20) s.frame();
  ASSERT_TRUE(GameManager::isLevelClear);
  EXPECT_NEAR(sheep->position().x, lamb->child(1)->position().x, 0.02);
  EXPECT_GT(sheep->position().x, p.x - 0.9f + 0.2f) << "the walk stopped at the lamb's old place";
}

// --- level 7 ---------------------------------------------------------------------------

TEST(SheepLevel7, TheRunForThePitStartsOnePointEightSecondsAfterTheFenceAndTheGrass) {
  Traced t = play(7, {pull(2, 0.5), pull(3, 1.6)}, 8);
  EXPECT_NEAR(firstTime(t, "flag", {{"name", "isLevelFailed"}, {"value", true}}), 1.6, 1e-9);
  EXPECT_NEAR(firstTime(t, "anim", {{"object", "Sheep"}, {"clip", "4-running sheep"}}), 1.6 + 1.8, kFrame / 2);
  double edge = firstTime(t, "static", {{"class", "Level7"}, {"name", "Bigsheep"}, {"value", true}});
  EXPECT_GT(edge, 3.4);
  EXPECT_NEAR(firstTime(t, "show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}}), edge + 1, kFrame);
}

// Each step of the run for the pit looks again: a stone that strikes the knife
// while the sheep runs stops it where it is, and the way across can no
// longer start (the level waits for the retry).
TEST(SheepLevel7, AStoneOnTheKnifeStopsTheRunWhereItIs) {
  Stepped s(7);
  ASSERT_TRUE(s.ok());
  s.pulls({pull(2, 0.5), pull(3, 1.6)});
  GameObject* sheep = s.find("Sheep");
  ASSERT_TRUE(sheep);
  float start = sheep->position().x;
  s.runTo(1.6 + 1.8 + 0.3);
  float running = sheep->position().x;
  EXPECT_GT(running, start + 0.2f);
  Level7::stonedone = true;
  s.runTo(s.time() + 2);
  EXPECT_NEAR(sheep->position().x, running, 0.03f);
  EXPECT_FALSE(Level7::Bigsheep);
  auto* level = s.engine().findObjectOfType<Level7>();
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->walkf);
}

// The knife's strike marks the level failed and nothing of the level answers
// it; the no-dead-level line gives it the fail sequence.
TEST(SheepLevel7, TheKnifesStrikeOnTheSheepEndsInTheFailSequence) {
  Stepped s(7);
  ASSERT_TRUE(s.ok());
  s.runTo(0.5);
  GameObject* sheep = s.find("Sheep");
  GameObject* knife = s.find("Knife");
  ASSERT_TRUE(sheep && knife);
  Vec3 k = knife->position();
  sheep->setPosition({k.x, k.y + 0.9f, sheep->position().z});
  if (auto* rb = sheep->getComponent<RigidBody2D>()) rb->setGravityScale(1);
  while (!GameManager::isLevelFailed && s.time() < 3) s.frame();
  ASSERT_TRUE(GameManager::isLevelFailed);
  EXPECT_NEAR(sheep->position().y, -1.8f, 1e-4);
  s.runTo(s.time() + 2.2);
  EXPECT_EQ(s.outcome(), "fail");
  Traced t = s.trace();
  double struck = firstTime(t, "flag", {{"name", "isLevelFailed"}, {"value", true}});
  EXPECT_NEAR(firstTime(t, "show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}}), struck + 1, kFrame);
  EXPECT_TRUE(t.first("anim", {{"object", "Sheep"}, {"clip", "11-die"}}));
}

// --- level 9 ---------------------------------------------------------------------------

TEST(SheepLevel9, TheSeedFliesOnlyAfterThePlantHasLandedOnItsBase) {
  Traced t = play(9, {pull(2, 0.5)}, 4);
  double landed = firstTime(t, "static", {{"class", "Level9"}, {"name", "ishootbullet"}, {"value", true}});
  double fired = firstTime(t, "show", {{"object", "Plant/Bullet"}});
  ASSERT_GT(landed, 0.5);
  EXPECT_LT(landed, 0.5 + 0.8);
  EXPECT_NEAR(fired, 0.5 + 0.8 + 0.3, kFrame / 2);
  EXPECT_NEAR(firstTime(t, "anim", {{"object", "Plant"}, {"clip", "shoot"}}), fired - 0.3, kFrame);
  // Without its base the plant falls past and never fires; with its base
  // pulled before the seed is out, it holds its fire.
  for (auto taps : {std::vector<app::TapSpec>{pull(4, 0.5), pull(2, 1.6)},
                    std::vector<app::TapSpec>{pull(2, 0.5), pull(4, 1.55)}}) {
    Traced u = play(9, taps, 5);
    EXPECT_FALSE(u.first("show", {{"object", "Plant/Bullet"}})) << taps[0].object;
    EXPECT_FALSE(u.first("static", {{"class", "Level9"}, {"name", "isshoot"}, {"value", true}}));
  }
}

// --- level 10 --------------------------------------------------------------------------

// The clear comes 1 s after the last pin is out and the lion is gone.
TEST(SheepLevel10, TheClearComesOneSecondAfterTheLastPinWithTheLionGone) {
  for (auto taps : {std::vector<app::TapSpec>{pull(3, 0.5), pull(2, 1.6), pull(4, 3.2), pull(1, 4.3)},
                    std::vector<app::TapSpec>{pull(3, 0.5), pull(2, 1.6), pull(1, 3.2), pull(4, 4.3)}}) {
    Traced t = play(10, taps);
    ASSERT_LT(firstTime(t, "destroy", {{"object", "Lion"}}), 4.3);
    double jump = firstTime(t, "anim", {{"object", "Sheep"}, {"clip", "5-jumping sheep"}});
    EXPECT_NEAR(jump, 4.3 + 1, kFrame / 2) << taps[2].object;
    EXPECT_NEAR(firstTime(t, "outcome", {{"result", "clear"}}), jump + 0.3, kFrame / 2);
  }
}

// With every pin out, a lion still there keeps the level open; it clears 1 s
// after the lion is gone. (A forced case: no layout leaves the lion alive and
// harmless, so the bomb and the big sheep are moved out of its way.)
TEST(SheepLevel10, ALionStillThereKeepsTheLevelOpen) {
  Stepped s(10);
  ASSERT_TRUE(s.ok());
  s.runTo(0.5);
  ASSERT_TRUE(s.tap("PinParent3"));  // the fox drops into the lion's jaws
  s.runTo(2.5);
  s.frame();
  ASSERT_FALSE(s.engine().findWithTag("Fox"));
  GameObject* bomb = s.engine().findWithTag("Bomb");
  GameObject* sheep = s.engine().findWithTag("Player");
  GameObject* lamb = s.engine().findWithTag("SmallSheep");
  ASSERT_TRUE(bomb && sheep && lamb);
  s.engine().destroy(bomb);
  sheep->setPosition({1.45f, sheep->position().y, sheep->position().z});
  lamb->setPosition({-1.5f, lamb->position().y, lamb->position().z});
  s.pulls({pull(2, s.time()), pull(1, 3.6), pull(4, 4.7)});
  s.runTo(8);
  EXPECT_FALSE(GameManager::isLevelFailed);
  EXPECT_FALSE(GameManager::isLevelClear);
  GameObject* lion = s.engine().findWithTag("Lion");
  ASSERT_TRUE(lion);
  s.engine().destroy(lion);
  s.runTo(10);
  Traced t = s.trace();
  double gone = firstTime(t, "destroy", {{"object", "Lion"}});
  EXPECT_NEAR(firstTime(t, "anim", {{"object", "Sheep"}, {"clip", "5-jumping sheep"}}), gone + kFrame + 1, kFrame / 2);
  EXPECT_EQ(s.outcome(), "clear");
}

// The bomb meeting the lamb other than 0.5 s after the lamb's pin leaves the
// level failed with nothing to show it; the no-dead-level line plays the
// lamb's death, the blast and the fail sequence.
TEST(SheepLevel10, ALateBombOnTheLambStillEndsInTheFailSequence) {
  Stepped s(10);
  ASSERT_TRUE(s.ok());
  s.runTo(1.0);
  GameObject* bomb = s.engine().findWithTag("Bomb");
  GameObject* lamb = s.engine().findWithTag("SmallSheep");
  ASSERT_TRUE(bomb && lamb);
  Vec3 l = lamb->position();
  bomb->setPosition({l.x, l.y - 0.3f, bomb->position().z});
  while (!GameManager::isLevelFailed && s.time() < 2) s.frame();
  ASSERT_TRUE(GameManager::isLevelFailed);
  s.runTo(s.time() + 2.2);
  EXPECT_EQ(s.outcome(), "fail");
  Traced t = s.trace();
  double hit = firstTime(t, "flag", {{"name", "isLevelFailed"}, {"value", true}});
  EXPECT_NEAR(firstTime(t, "show", {{"object", "SmallSheep/HitBurst"}}), hit, kFrame / 2);
  EXPECT_NEAR(firstTime(t, "show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}}), hit + 1, kFrame / 2);
  EXPECT_TRUE(t.first("show", {{"object", "SheepFrame/LevelFrame/Effects/Exp"}}));
}

}  // namespace
