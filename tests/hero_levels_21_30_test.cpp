// Hero-pair levels 21 to 30, played for real: each level's clearing orders
// and, for each way it can be lost, a wrong order with the outcome and the
// level statics it must leave; then the corner cases of these levels, with
// the scene stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "TraceHelpers.h"
#include "app/Runner.h"
#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/flow/GameManager.h"
#include "game/levels/hero/Lv21.h"
#include "game/levels/hero/Lv23.h"
#include "game/levels/hero/Lv25.h"
#include "game/levels/hero/Lv30.h"

namespace pf {
namespace {

using test::json;
using test::Traced;

// The content is loaded by the first stepped play that asks and then shared by the later ones. The
// lambda returns a value, so it can only use EXPECT, not ASSERT; after a failed load the null
// pointer is kept and returned to each caller.
std::shared_ptr<Content> sharedContent() {
  static std::shared_ptr<Content> c = [] {
    std::string err;
    auto loaded = app::loadContent("", err);
    EXPECT_TRUE(loaded) << err;
    return loaded;
  }();
  return c;
}

// ---------------------------------------------------------------- the table

struct Case {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  int level;
  // Pulls in the order they are made, with times in seconds of game time.
  std::vector<app::TapSpec> taps;
  const char* outcome;
  std::vector<const char*> statics;  // level statics that must be true at the end
  // A failing row needs at least one name here, because the test times the failed animation from
  // the marker of the first.
  std::vector<const char*> hit;      // characters whose hit marker must come on
};

// Must stay in the namespace of Case, where GoogleTest looks for it when it prints a failing
// parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Turns pairs of pin and time into taps: {{1, 0.5}, {2, 2}} gives "PinParent1" at 0.5 s and
// "PinParent2" at 2 s.
std::vector<app::TapSpec> taps(std::initializer_list<std::pair<int, double>> pulls) {
  std::vector<app::TapSpec> out;
  for (auto [pin, at] : pulls) out.push_back({"PinParent" + std::to_string(pin), at});
  return out;
}

// Timing matters as much as order in these rows. On level 25, pin 1 at 2.6 s without the water
// kills Rumo, while pin 2 at 1.6 s before pin 1 at 2.7 s clears. The array must stay above the
// instantiation that reads it, so that it is initialized first.
const Case kCases[] = {
    {"L21_stone_then_Rumo", 21, taps({{1, 0.5}, {2, 2}}), "clear", {"StoneBase", "RumoBase"}, {}},
    {"L21_Rumo_onto_bare_blade", 21, taps({{2, 0.5}}), "fail", {"RumoDie", "RumoBase"}, {"Rumo"}},

    {"L22_water_then_heroes", 22, taps({{2, 0.5}, {1, 3}, {3, 4.5}}), "clear", {"LankoBase", "RumoBase"}, {}},
    {"L22_Lanko_into_lava", 22, taps({{1, 0.5}}), "fail", {"LankoDie"}, {"Lanko"}},
    {"L22_Rumo_into_lava", 22, taps({{3, 0.5}}), "fail", {"RumoDie"}, {"Rumo"}},

    {"L23_lava_on_villain_then_Rumo", 23, taps({{3, 0.5}, {1, 2}}), "clear", {"RumoBase", "LankoBase"}, {"Villan"}},
    {"L23_lava_on_Rumo", 23, taps({{2, 0.5}}), "fail", {"RumoDie"}, {"Rumo"}},

    {"L24_two_gates_then_Lanko", 24, taps({{3, 0.5}, {4, 1.6}, {1, 3.5}}), "clear", {"RumoBase", "LankoBase"}, {}},
    {"L24_Lanko_into_lava", 24, taps({{1, 0.5}}), "fail", {"LankoDie"}, {"Lanko"}},

    {"L25_lava_water_Rumo", 25, taps({{4, 0.5}, {2, 2.5}, {1, 5}}), "clear", {"RumoBase"}, {"Crocodile"}},
    {"L25_crocodile_bites_Rumo", 25, taps({{1, 0.5}}), "fail", {"CrocoAttack"}, {"Rumo"}},
    {"L25_Rumo_down_before_the_water", 25, taps({{4, 0.5}, {1, 2.6}}), "fail", {"RumoDie"}, {"Rumo"}},
    {"L25_water_soon_clears_too", 25, taps({{4, 0.5}, {2, 1.6}, {1, 2.7}}), "clear", {"RumoBase"}, {"Crocodile"}},
    {"L25_left_gate_pours_on_Lanko", 25, taps({{3, 0.5}, {2, 1.6}}), "fail", {"LankoDie"}, {"Lanko"}},

    {"L26_water_drained_then_Rumo", 26, taps({{2, 0.5}, {3, 1.6}, {4, 3.5}}), "clear", {"RumoBase"}, {}},
    {"L26_Rumo_into_lava", 26, taps({{4, 0.5}}), "fail", {"RumoDie"}, {"Rumo"}},

    {"L27_weight_then_Rumo", 27, taps({{2, 0.5}, {3, 1.6}, {1, 2.7}}), "clear", {"DogHit", "RumoBase"}, {"Dog"}},
    {"L27_Rumo_first_still_clears", 27, taps({{1, 0.5}, {3, 1.6}, {2, 2.7}}), "clear", {"DogHit", "RumoBase"}, {"Dog"}},

    {"L28_dog_to_villain_first", 28, taps({{3, 0.5}, {2, 2}, {1, 3.2}}), "clear", {"Dogwalk", "RumoBase"}, {"Villan"}},
    {"L28_dog_bites_Rumo", 28, taps({{1, 0.5}}), "fail", {"DogAttack"}, {"Rumo"}},
    {"L28_dog_runs_to_Lanko", 28, taps({{2, 0.5}}), "fail", {"Dogwalk", "DogBase"}, {"Lanko"}},

    {"L29_villain_runs_then_Rumo", 29, taps({{2, 0.5}, {1, 2}}), "clear", {"VillanWalk", "VillanDie", "RumoBase"}, {"Villan"}},
    {"L29_villain_strikes_Rumo", 29, taps({{1, 0.5}}), "fail", {"VillanAttack"}, {"Rumo"}},

    {"L30_bombs_for_both", 30, taps({{1, 0.5}, {4, 1.6}}), "clear", {"DogDie", "CrocoDie", "RumoBase"}, {"Dog", "Crocodile"}},
    {"L30_dog_runs_to_Rumo", 30, taps({{2, 0.5}}), "fail", {"DogWalk"}, {"Rumo"}},
    {"L30_dog_bites_Lanko", 30, taps({{3, 0.5}}), "fail", {"DogAttack"}, {"Lanko"}},
    {"L30_crocodile_bites_Rumo", 30, taps({{1, 0.5}, {2, 1.6}, {3, 2.7}}), "fail", {"DogDie", "CrocoAttack"}, {"Rumo"}},
};

class HeroLevels21to30Table : public ::testing::TestWithParam<Case> {};

// Plays one row through and checks what the row names, then the timing that all clears or all
// failures share.
TEST_P(HeroLevels21to30Table, PlaysOutAsTheLevelSays) {
  const Case& c = GetParam();
  // Long enough for the clear popup (2.1 s after the clear) or the failed one.
  Traced t = test::traced(test::level("heroes", c.level, 11, c.taps));
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;
  EXPECT_EQ(t.result.outcome, c.outcome);
  // The result lists statics with their class, so "StoneBase" on level 21 is looked up as
  // "Lv21.StoneBase".
  const std::string cls = "Lv" + std::to_string(c.level) + ".";
  // Only the statics named in the row are looked for. Others may also be true at the end without
  // failing it, so a row need not list them all.
  for (const char* s : c.statics)
    EXPECT_NE(std::find(t.result.statics.begin(), t.result.statics.end(), cls + s), t.result.statics.end())
        << cls << s << " should be set";
  for (const char* who : c.hit)
    EXPECT_TRUE(t.first("show", {{"object", std::string(who) + "/HitMarker"}})) << who << " should be hit";

  if (std::string(c.outcome) == "clear") {
    // The heroes come through unhurt, and the level number moves on.
    EXPECT_FALSE(t.first("show", {{"object", "Rumo/HitMarker"}}));
    EXPECT_FALSE(t.first("show", {{"object", "Lanko/HitMarker"}}));
    EXPECT_FALSE(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}}));
    // The number goes from 1 to 2 whichever level is played, because here it does not follow the
    // level under test; the failing rows expect it to stay at 1.
    EXPECT_EQ(t.result.levelNo, 2);
    const json* positive = t.first("sound", {{"method", "OnPositive"}});
    const json* handover = t.first("outcome", {{"result", "clear"}});
    // A missing event comes back as a null pointer, so both are asserted before they are
    // dereferenced.
    ASSERT_TRUE(positive && handover);
    // The outcome is handed over 0.3 s after the clear sound. A sound at 4.00 s means an outcome
    // at about 4.30 s, give or take a little more than one frame.
    EXPECT_NEAR((*handover)["t"].get<double>() - (*positive)["t"].get<double>(), 0.3, 0.02);
  } else {
    // The failed animation one second after the first hit, the popup a second later.
    const json* hit = t.first("show", {{"object", std::string(c.hit.front()) + "/HitMarker"}});
    const json* anim = t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}});
    const json* popup = t.first("show", {{"object", "LevelFrame/Popups/LevelFailedPopup"}});
    ASSERT_TRUE(hit && anim && popup);
    // The wide tolerance lets the animation start between 0.65 and 1.35 s after the marker, while
    // the popup is held to 0.02 s around one second after the animation.
    EXPECT_NEAR((*anim)["t"].get<double>() - (*hit)["t"].get<double>(), 1.0, 0.35);
    EXPECT_NEAR((*popup)["t"].get<double>() - (*anim)["t"].get<double>(), 1.0, 0.02);
    EXPECT_FALSE(t.first("sound", {{"method", "OnPositive"}}));
    EXPECT_EQ(t.result.levelNo, 1);
  }
}

// Uses the row's own name as the suffix, so a single row can be picked with a filter such as
// *L21_stone_then_Rumo and keeps its name when rows are added.
INSTANTIATE_TEST_SUITE_P(Heroes21to30, HeroLevels21to30Table, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- frame-by-frame play

// One level stepped by hand, with its trace kept for reading afterwards.
class Play {
 public:
  // Boots the level but runs no frame. A constructor can't use ASSERT, so a failed boot is noted
  // in booted_ and each test asserts ok() before it touches the scene.
  explicit Play(int level) {
    app::RunOptions opt;
    opt.pack = "heroes";
    opt.level = level;
    // The trace goes into a member of this object, so the object has to outlive the session's
    // writing and must not be moved.
    opt.trace = &out_;
    std::string err;
    booted_ = s_.boot(opt, sharedContent(), err);
    EXPECT_TRUE(booted_) << err;
  }
  bool ok() const { return booted_; }
  Engine& eng() { return s_.engine(); }
  double time() const { return s_.time(); }
  void frame() { s_.frame(); }
  // Takes an absolute game time, unlike the overload with a condition, whose limit counts from
  // now. The 1e-9 keeps a clock that is a rounding error short of t from running one frame too
  // many.
  void until(double t) {
    while (s_.time() < t - 1e-9) s_.frame();
  }
  // Frames until `done` holds (true) or `limit` game seconds have passed.
  template <class F>
  bool until(F done, double limit) {
    // The condition is tested before the first frame, so one that already holds returns true
    // without stepping the game.
    double end = s_.time() + limit;
    while (!done()) {
      if (s_.time() >= end) return false;
      s_.frame();
    }
    return true;
  }
  // A walker that has reached its target's x is seen to arrive by the
  // script in the next frame; this steps to that frame.
  template <class F>
  bool untilArrived(F reached, double limit) {
    // On a timeout it returns false at once and runs no extra frame.
    if (!until(reached, limit)) return false;
    s_.frame();
    return true;
  }
  // Pulls at the current game time, so a test first steps to the moment it wants. A tap that is
  // not accepted fails the test but does not stop it.
  void pull(int pin) { EXPECT_TRUE(s_.tap("PinParent" + std::to_string(pin))) << "no PinParent" << pin; }
  GameObject* find(const std::string& name) { return eng().find(name); }
  // Gives an empty string when the character is gone or has no skeleton animation. A check that a
  // clip is not playing therefore also passes for a missing character.
  std::string clip(const std::string& who) {
    GameObject* o = find(who);
    auto* a = o ? o->getComponent<SkeletonAnimation>() : nullptr;
    return a ? a->currentClip() : std::string();
  }
  // NAN compares false with everything, so waiting for a missing walker to reach its target runs
  // into the time limit instead of crashing.
  float x(const std::string& name) {
    GameObject* o = find(name);
    return o ? o->position().x : NAN;
  }
  // Ends the session first and reads the stream afterwards, so events written while finishing are
  // included. Each non-empty line is one JSON event. Call it last, once the stepping is done.
  Traced finish() {
    app::RunResult res;
    s_.finish(res);
    Traced t;
    t.result = res;
    std::istringstream in(out_.str());
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) t.events.push_back(json::parse(line));
    return t;
  }

 private:
  // Declared before the session that writes to it, so it is built first and destroyed last.
  std::ostringstream out_;
  app::Session s_;
  bool booted_ = false;
};

// A missing event gives NAN, and both EXPECT_NEAR and EXPECT_DOUBLE_EQ fail on that, so most
// callers can leave out a null check.
double at(const json* e) { return e ? (*e)["t"].get<double>() : NAN; }

// One frame, plus the trace's rounding of times to milliseconds.
constexpr double kFrame = 1.0 / 60 + 0.0011;

// Once the stone is down and Rumo has landed, the blade must no longer be able to reach him, and
// the clear must hold through his whole walk.
TEST(HeroLevel21, StoneOnTheBladeHoldsTheClearAndRumoCanNoLongerBeCut) {
  Play p(21);
  ASSERT_TRUE(p.ok());
  p.until(0.5);
  p.pull(1);
  p.until(2);
  p.pull(2);
  ASSERT_TRUE(p.until([] { return bool(Lv21::RumoBase); }, 3));
  // From Rumo's landing on, with the stone down, the clear is asserted every
  // frame and Rumo has neither body nor collider as he walks over the blade.
  for (int i = 0; i < 150; ++i) {
    // 150 frames are 2.5 s at 60 frames a second. The flag is asserted in each of them, so a clear
    // that drops out for one frame is noticed.
    p.frame();
    ASSERT_TRUE(GameManager::isLevelClear);
    GameObject* rumo = p.find("Rumo");
    ASSERT_TRUE(rumo);
    EXPECT_EQ(rumo->getComponent<Collider2D>(), nullptr);
    EXPECT_EQ(rumo->getComponent<RigidBody2D>(), nullptr);
  }
  EXPECT_FALSE(Lv21::RumoDie);
  p.until(8);
  EXPECT_EQ(p.finish().result.outcome, "clear");
}

// Meets the conditions of the clear in the unusual order, with the stone last, to show that
// reaching the target is not enough.
TEST(HeroLevel21, RumoAtTheTargetWaitsForTheStone) {
  Play p(21);
  ASSERT_TRUE(p.ok());
  // Put Rumo down on the floor already at the end of his walk.
  GameObject* rumo = p.find("Rumo");
  GameObject* target = p.find("Target");
  ASSERT_TRUE(rumo && target);
  // He is put 0.1 past the target's x, so no walking is left, and falls from there onto his base.
  rumo->setPosition({target->position().x - 0.1f, -2.5f, rumo->position().z});
  p.until(1);
  ASSERT_TRUE(Lv21::RumoBase);
  // Rumo is home and at his mark by now, so the stone is what the clear is still waiting for; pin
  // 1 then releases it.
  EXPECT_FALSE(GameManager::isLevelClear);
  p.pull(1);
  p.until(4);
  Traced t = p.finish();
  const json* stone = t.first("static", {{"class", "Lv21"}, {"name", "StoneBase"}, {"value", true}});
  const json* positive = t.first("sound", {{"method", "OnPositive"}});
  ASSERT_TRUE(stone && positive);
  // The clear follows in the very frame the stone lands.
  EXPECT_DOUBLE_EQ(at(stone), at(positive));
}

// Sets the statics by hand to get a death that comes after the clear, and checks that the failure
// is still raised and shown.
TEST(HeroLevel21, ABladeDeathIsReportedEvenAfterTheClear) {
  Play p(21);
  ASSERT_TRUE(p.ok());
  // The first frame has to run before the statics are written, or the level's own reset at the
  // start would wipe them.
  p.frame();
  Lv21::RumoBase = true;
  GameManager::isLevelClear = true;
  Lv21::RumoDie = true;
  p.frame();
  EXPECT_TRUE(GameManager::isLevelFailed);
  // Long enough for the failed animation, about a second after the death. The final outcome is
  // left unchecked.
  p.until(2.5);
  Traced t = p.finish();
  EXPECT_TRUE(t.first("log", {{"text", "ff"}}));
  EXPECT_TRUE(t.first("show", {{"object", "Rumo/HitMarker"}}));
  EXPECT_TRUE(t.first("show", {{"object", "LevelFrame/Popups/FailedAnim"}}));
  EXPECT_FALSE(t.first("log", {{"text", "True True"}})) << "level 21 writes no loop diagnostics";
}

TEST(HeroLevel23, TheClearStartsThreeTenthsAfterLankoArrivesOnItsBase) {
  Play p(23);
  ASSERT_TRUE(p.ok());
  p.until(0.5);
  p.pull(3);
  p.until(2);
  p.pull(1);
  const float tx = p.x("Target");
  // Lanko walks left, so he has arrived once his x is no longer greater than the target's. The
  // arrival time is the frame in which the script can see it.
  ASSERT_TRUE(p.untilArrived([&] { return p.x("Lanko") <= tx; }, 6));
  const double arrival = p.time();
  p.until(arrival + 1);
  Traced t = p.finish();
  EXPECT_NEAR(at(t.first("sound", {{"method", "OnPositive"}})) - arrival, 0.3, kFrame);
}

// Holds back one condition by hand and gives it back later, so the delay must be counted from that
// moment and not from the arrival.
TEST(HeroLevel23, NoClearWhileLankoIsOffItsBase) {
  Play p(23);
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.until([] { return bool(Lv23::LankoBase); }, 0.5)) << "Lanko starts on its base";
  // Cleared only after it has been seen true, since a landing counted later would set it again and
  // spoil the test.
  Lv23::LankoBase = false;
  p.until(0.5);
  p.pull(3);
  p.until(2);
  p.pull(1);
  const float tx = p.x("Target");
  ASSERT_TRUE(p.until([&] { return p.x("Lanko") <= tx; }, 6));
  p.until(p.time() + 2);
  // Two seconds after reaching the target he still plays the walk clip, so the arrival alone has
  // not ended his walk.
  EXPECT_EQ(p.clip("Lanko"), "walk");
  const double back = p.time();
  Lv23::LankoBase = true;
  p.until(back + 1);
  Traced t = p.finish();
  // Allows one frame plus the trace's rounding, about 0.018 s, around the 0.3 s delay.
  EXPECT_NEAR(at(t.first("sound", {{"method", "OnPositive"}})) - back, 0.3, kFrame);
}

// Removes the obstacles one after the other: first the crocodile goes while the lava stays, then
// the water takes the lava, and only then may Lanko walk.
TEST(HeroLevel25, TheGoalWalkWaitsForTheLavaAndTheCrocodileToGo) {
  Play p(25);
  ASSERT_TRUE(p.ok());
  // Rumo counted home from the start (once the level has cleared its
  // statics): only the lava and the crocodile hold Lanko back.
  p.frame();
  Lv25::RumoBase = true;
  p.until(0.5);
  p.pull(4);
  ASSERT_TRUE(p.until([&] { return !p.find("Crocodile"); }, 4)) << "the lava burns the crocodile";
  // Two more seconds with the crocodile gone give a walk that ignores the lava time to show
  // itself.
  p.until(p.time() + 2);
  EXPECT_NE(p.clip("Lanko"), "walk") << "the lava is still there";
  p.pull(2);
  ASSERT_TRUE(p.until([&] { return p.clip("Lanko") == "walk"; }, 6));
  GameObject* lava = p.find("LavaParent");
  ASSERT_TRUE(lava);
  EXPECT_EQ(lava->childCount(), 0u);
  Traced t = p.finish();
  // Each destroyed child of LavaParent overwrites this, so the last one in the trace remains. The
  // rfind with position 0 tests whether the path starts with that prefix.
  double lastLava = 0;
  for (auto& e : t.all("destroy"))
    if (e["object"].get<std::string>().rfind("LavaParent/", 0) == 0) lastLava = e["t"].get<double>();
  const json* walk = t.first("anim", {{"object", "Lanko"}, {"clip", "walk"}});
  ASSERT_TRUE(walk);
  EXPECT_GT(lastLava, 0);
  EXPECT_GE(at(walk), lastLava);
  // The walk may begin in the frame that removes the last piece of lava or in the next one, but no
  // later.
  EXPECT_LE(at(walk) - lastLava, kFrame);
}

TEST(HeroLevel28, PinThreeFirstSendsTheDogToTheVillainWithoutFailing) {
  Play p(28);
  ASSERT_TRUE(p.ok());
  p.until(0.5);
  p.pull(3);
  p.until(5);
  EXPECT_FALSE(GameManager::isLevelFailed);
  EXPECT_FALSE(p.find("Villan"));
  Traced t = p.finish();
  // The other two pins are still in, so the play has neither been won nor lost after 5 s.
  EXPECT_EQ(t.result.outcome, "none");
  const json* bite = t.first("anim", {{"object", "Dog"}, {"clip", "attack"}});
  const json* idle = t.first("anim", {{"object", "Dog"}, {"clip", "Idle"}});
  const json* death = t.first("anim", {{"object", "Villan"}, {"clip", "Death"}});
  const json* gone = t.first("destroy", {{"object", "Villan"}});
  ASSERT_TRUE(bite && idle && death && gone);
  // Bite and death share a frame, and the rest is timed from the bite: one at 2.0 s means the dog
  // idles at 2.8 s and the villain is gone at 3.0 s.
  EXPECT_DOUBLE_EQ(at(death), at(bite));
  EXPECT_NEAR(at(idle) - at(bite), 0.8, kFrame);
  EXPECT_NEAR(at(gone) - at(bite), 1.0, kFrame);
  EXPECT_FALSE(t.first("show", {{"object", "Lanko/HitMarker"}}));
  EXPECT_FALSE(t.first("show", {{"object", "Rumo/HitMarker"}}));
}

TEST(HeroLevel29, TheVillainDiesAtTheTargetAndRumoWaitsForPinOne) {
  Play p(29);
  ASSERT_TRUE(p.ok());
  p.until(0.5);
  p.pull(2);
  const float tx = p.x("Target");
  // The extra frame matters here, because the next line reads the clip that the script starts on
  // seeing him arrive.
  ASSERT_TRUE(p.untilArrived([&] { return p.x("Villan") <= tx; }, 3));
  EXPECT_EQ(p.clip("Villan"), "Death");
  p.until(p.time() + 2);
  EXPECT_FALSE(p.find("Villan"));
  // Clip names are compared with their case: Rumo's is "Walk", while Lanko's on other levels is
  // "walk". The wrong spelling would make this check pass without testing anything.
  EXPECT_NE(p.clip("Rumo"), "Walk") << "pin 1 is still in";
  p.pull(1);
  p.until(p.time() + 6);
  Traced t = p.finish();
  EXPECT_EQ(t.result.outcome, "clear");
  const json* death = t.first("anim", {{"object", "Villan"}, {"clip", "Death"}});
  ASSERT_TRUE(death);
  EXPECT_EQ((*death)["skin"], "black") << "the blade got him on the way";
  EXPECT_NEAR(at(t.first("destroy", {{"object", "Villan"}})) - at(death), 0.8, kFrame);
}

TEST(HeroLevel30, TheFreedCrocodileWalksToTheTargetAndNeverBites) {
  Play p(30);
  ASSERT_TRUE(p.ok());
  // Without the floor bomb nothing stops it: it walks all the way.
  p.eng().destroy(p.find("Bomb2"));
  p.until(0.5);
  p.pull(4);
  p.until(6);
  const float tx = p.x("Target");
  EXPECT_GE(p.x("Crocodile"), tx);
  // The overshoot may be at most one frame's step at 1.5 units a second, which is 0.025, plus
  // 0.001 for rounding.
  EXPECT_LT(p.x("Crocodile") - tx, 1.5f / 60 + 1e-3f);
  EXPECT_FALSE(GameManager::isLevelFailed);
  Traced t = p.finish();
  EXPECT_FALSE(t.first("anim", {{"object", "Crocodile"}, {"clip", "Attack"}}));
  EXPECT_TRUE(t.first("anim", {{"object", "Crocodile"}, {"clip", "Walk"}}));
}

// Sets off two bombs in one play and follows the single effect object they share, checking its
// place after each blast and its restart in the trace.
TEST(HeroLevel30, ASecondBlastRestartsTheSameExplosionAtTheNewPlace) {
  Play p(30);
  ASSERT_TRUE(p.ok());
  GameObject* exp = p.eng().findPath("LevelFrame/Effects/Exp");
  ASSERT_TRUE(exp);
  p.until(0.5);
  p.pull(1);
  ASSERT_TRUE(p.until([] { return bool(Lv30::DogDie); }, 3));
  // The effect is looked at one frame after the static turns true, both here and after the second
  // blast.
  p.frame();
  ASSERT_TRUE(exp->activeSelf());
  // Copied because the second blast writes its own place into the same static, and the two are
  // compared further down.
  const Vec3 dogSpot = Lv30::pos;
  EXPECT_NEAR(exp->position().x, dogSpot.x, 1e-4);
  // For the dog the effect sits 0.5 above the stored place; for the crocodile it sits exactly on
  // it.
  EXPECT_NEAR(exp->position().y, dogSpot.y + 0.5f, 1e-4);
  p.until(1.6);
  p.pull(4);
  ASSERT_TRUE(p.until([] { return bool(Lv30::CrocoDie); }, 4));
  p.frame();
  EXPECT_TRUE(exp->activeSelf());
  EXPECT_NEAR(exp->position().x, Lv30::pos.x, 1e-4);
  EXPECT_NEAR(exp->position().y, Lv30::pos.y, 1e-4);
  // The blasts must lie more than one unit apart, otherwise an effect that stayed at the first
  // place could pass for one that moved.
  EXPECT_GT(std::hypot(Lv30::pos.x - dogSpot.x, Lv30::pos.y - dogSpot.y), 1.f);
  p.until(8);
  Traced t = p.finish();
  EXPECT_EQ(t.count("sound", {{"method", "OnExp"}}), 2);
  // Off and on again at the second blast: the effect starts over.
  auto shows = t.all("show");
  std::vector<double> expShows, expHides;
  for (auto& e : shows)
    if (e["object"] == "LevelFrame/Effects/Exp") expShows.push_back(e["t"].get<double>());
  for (auto& e : t.all("hide"))
    if (e["object"] == "LevelFrame/Effects/Exp") expHides.push_back(e["t"].get<double>());
  ASSERT_EQ(expShows.size(), 2u);
  // Calling back() on an empty vector is undefined, so this is asserted before the last hide is
  // compared with the last show.
  ASSERT_FALSE(expHides.empty());
  EXPECT_DOUBLE_EQ(expHides.back(), expShows.back());
  EXPECT_EQ(t.result.outcome, "clear");
}

TEST(HeroLevel30, TheDogBitesTheMomentItReachesRumo) {
  Play p(30);
  ASSERT_TRUE(p.ok());
  p.until(0.5);
  p.pull(2);
  const float tx = p.x("Target2");
  ASSERT_TRUE(p.untilArrived([&] { return p.x("Dog") <= tx; }, 3));
  // Dog and Rumo must both have changed clips in the frame of the arrival, with no delay between
  // bite and death.
  EXPECT_EQ(p.clip("Dog"), "attack");
  EXPECT_EQ(p.clip("Rumo"), "Death");
  p.until(4);
  Traced t = p.finish();
  EXPECT_EQ(t.result.outcome, "fail");
  EXPECT_DOUBLE_EQ(at(t.first("anim", {{"object", "Dog"}, {"clip", "attack"}})),
                   at(t.first("show", {{"object", "Rumo/HitMarker"}})));
}

}  // namespace
}  // namespace pf
