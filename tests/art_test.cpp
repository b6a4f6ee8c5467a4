// The cast as the level scripts use it: every clip the scripts play exists on
// its character under its exact name, looping as the scripts play it; the
// burnt skin; hit markers; and the ambient motion of the backdrop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "CastChecks.h"
#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"
#include "engine/UI.h"
#include "game/decor/Cloud.h"
#include "game/decor/LayerController.h"
#include "game/decor/WindMill.h"

using namespace pf;

namespace {

// One expected playback: the clip must exist on this character's rig, and loop must agree with
// both the rig's JSON and the track that plays it.
struct ClipRow {
  const char* character;  // object and prefab name
  const char* clip;
  bool loop;
};

// Every clip the hero-pair scripts play, with the loop flag they play it with.
const ClipRow kClips[] = {
    {"Rumo", "Happy", true},       {"Rumo", "Walk", true},        {"Rumo", "Angry", true},
    {"Rumo", "Death", false},      {"Lanko", "Happy", true},      {"Lanko", "walk", true},
    {"Lanko", "Angry", true},      {"Lanko", "Death", false},     {"Lanko", "Idle", true},
    {"Dog", "walk", true},         {"Dog", "attack", false},      {"Dog", "Death", false},
    {"Dog", "Idle", true},         {"Villan", "Run", true},       {"Villan", "Attack", false},
    {"Villan", "Death", false},    {"Villan", "Idle", true},      {"Crocodile", "Walk", true},
    {"Crocodile", "Attack", false}, {"Crocodile", "Death", false}, {"Crocodile", "Idle", true},
    {"Snake", "FIGHT", false},     {"Snake", "Die", false},       {"Snake", "idle", true},
};

// These names double as prefab names, since spawn instantiates from them directly.
const char* kCast[] = {"Rumo", "Lanko", "Dog", "Villan", "Crocodile", "Snake"};

// Each test gets its own engine with the embedded content loaded. The trace stream stays detached
// until a test opens it, so loading and spawning write nothing into it.
struct CastTest : ::testing::Test {
  Engine eng;
  std::ostringstream trace;
  void SetUp() override {
    eng.content().useEmbedded();
    eng.content().load();
  }
  // Trace holds a pointer to the stream it was given, so it must be detached before the fixture's
  // trace member is destroyed, also when a test leaves early.
  void TearDown() override { Trace::open(nullptr); }
  // Null means either that the prefab could not be made or that it has no SkeletonAnimation, so
  // callers assert on the result. Pending starts are run here, so a test meets the character as it
  // is after its start hooks. Spawned objects are not destroyed, so they pile up in the engine
  // until the test ends.
  SkeletonAnimation* spawn(const std::string& prefab) {
    GameObject* o = eng.instantiate(prefab, {0, 0, 1});
    EXPECT_NE(o, nullptr) << prefab;
    if (!o) return nullptr;
    eng.startPending();
    return o->getComponent<SkeletonAnimation>();
  }
  // Error lines written to the trace since it was opened.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) {
      // A line that is not valid JSON makes parse throw, which fails the test instead of hiding an
      // error line.
      auto j = nlohmann::json::parse(line);
      // The empty defaults let lines without these keys be skipped rather than throw.
      if (j.value("ev", "") == "log" && j.value("level", "") == "error") out.push_back(j.value("text", ""));
    }
    return out;
  }
};

TEST_F(CastTest, EveryScriptedClipExistsUnderItsExactNameAndLoopsAsPlayed) {
  for (const ClipRow& row : kClips) {
    SCOPED_TRACE(std::string(row.character) + " " + row.clip);
    SkeletonAnimation* anim = spawn(row.character);
    ASSERT_NE(anim, nullptr);
    const Rig* rig = anim->rigData();
    ASSERT_NE(rig, nullptr);
    // This must stop the test, because clips.at below throws for a name that is not there.
    ASSERT_TRUE(rig->clips.count(row.clip));
    const Json& cj = (*rig->json)["clips"][row.clip];
    // The default is the opposite of what is wanted, so a clip with no loop key fails too: for
    // Dog's attack, played once, a missing key reads as true and differs from false.
    EXPECT_EQ(cj.value("loop", !row.loop), row.loop) << "the clip is drawn for the other kind of playback";

    castcheck::expectClipFits(*rig, rig->clips.at(row.clip), row.loop);

    // The loop flag goes in before the clip, and trackLoops is read after both, so the check
    // covers the track that the new name started.
    anim->setLoop(row.loop);
    anim->setAnimationName(row.clip);
    EXPECT_EQ(anim->currentClip(), row.clip);
    EXPECT_EQ(anim->trackLoops(), row.loop);
  }
}

// Most rows differ from a real clip only in case, as Rumo has Walk and Lanko has walk. The last
// asks Rumo for Die, which is the Snake's name for what Rumo calls Death.
TEST_F(CastTest, ClipsAreCaseSensitiveAndAMissingClipKeepsTheCurrentOne) {
  // The case each character does not have, as a script might mistype it.
  const std::pair<const char*, const char*> wrong[] = {
      {"Rumo", "walk"}, {"Lanko", "Walk"}, {"Dog", "Attack"}, {"Villan", "attack"},
      {"Crocodile", "walk"}, {"Snake", "Idle"}, {"Snake", "fight"}, {"Rumo", "Die"}};
  for (auto [character, clip] : wrong) {
    SCOPED_TRACE(std::string(character) + " " + clip);
    SkeletonAnimation* anim = spawn(character);
    ASSERT_NE(anim, nullptr);
    // A copy is kept, so the comparison at the end is with the clip as it was before the failed
    // call.
    std::string before = anim->currentClip();
    // errors() reads the whole buffer, so the lines of the previous row must go first or the count
    // of exactly one would be wrong from the second row on.
    trace.str("");
    Trace::open(&trace);
    anim->setAnimationName(clip);
    // The flush has to come while the stream is still attached; anything written after the trace
    // is closed would not reach errors().
    SkeletonAnimation::flushTrace();
    Trace::open(nullptr);
    auto errs = errors();
    // Stops here on any other count, since errs[0] is read next.
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_NE(errs[0].find(character), std::string::npos) << errs[0];
    // The quotes are part of the search, so the message must name the clip whole and in the case
    // that was asked for.
    EXPECT_NE(errs[0].find(std::string("\"") + clip + "\""), std::string::npos) << errs[0];
    EXPECT_EQ(anim->currentClip(), before);
  }
}

TEST_F(CastTest, EachCharacterBurnsBlackAndCarriesAHiddenHitMarkerFirst) {
  for (const char* name : kCast) {
    SCOPED_TRACE(name);
    SkeletonAnimation* anim = spawn(name);
    ASSERT_NE(anim, nullptr);
    // The count is compared with its value just before the call, so errors logged earlier do not
    // matter.
    int before = Log::errorCount();
    anim->setSkin("black");
    EXPECT_EQ(Log::errorCount(), before);
    EXPECT_EQ(anim->skin, "black");
    // Burnt means dark all over: the skin's tint scales every colour down.
    const Json& tint = (*anim->rigData()->json)["skins"]["black"]["tint"];
    // The tint is read as a # and three pairs of hex digits. The length is asserted first because
    // the loop below cuts pairs at positions 1, 3 and 5.
    std::string hex = tint.get<std::string>();
    ASSERT_EQ(hex.size(), 7u);
    // Each channel must be below 0x50, which is 80 of 255: #4f4f4f passes, while #504f4f fails on
    // its first pair.
    for (int i = 0; i < 3; ++i) EXPECT_LT(std::stoi(hex.substr(1 + 2 * size_t(i), 2), nullptr, 16), 0x50) << hex;
    // The skin stays through later clips.
    anim->setAnimationName(anim->rigData()->clips.begin()->first);
    EXPECT_EQ(anim->skin, "black");

    GameObject* o = anim->gameObject();
    // Guards child(0). The marker is found by its place, so another child put in front of it would
    // break this test.
    ASSERT_GE(o->childCount(), 1u);
    GameObject* mark = o->child(0);
    // activeSelf asks for the marker's own flag, so the character being active does not count.
    EXPECT_FALSE(mark->activeSelf());
    auto* sr = mark->getComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    // The name must also lead to a sprite in the content; a component with a dangling name would
    // show nothing.
    EXPECT_NE(eng.content().resource("sprite", sr->sprite.name), nullptr);
    EXPECT_GT(mark->localPosition().y, 0) << "the mark sits over the character";
  }
}

// --- ambient motion -----------------------------------------------------------------

struct DecorTest : ::testing::Test {
  Engine eng;
  GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = eng.createObject("Backdrop");
    canvas->addComponent<Canvas>();
  }
  // The speed range is filled in after the component is added but before the caller runs
  // startPending. That order matters because the cloud picks its pace when it starts.
  Cloud* cloud(float x, float y, float lo, float hi) {
    GameObject* o = eng.createObject("Cloud", canvas);
    o->setLocalPosition({x, y, 0});
    o->addComponent<UIRect>();
    auto* c = o->addComponent<Cloud>();
    c->speedMin = lo;
    c->speedMax = hi;
    return c;
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) eng.frame(dt);
  }
};

TEST_F(DecorTest, CloudsDriftLeftAFixedStepAFrameAtAPaceChosenAtStart) {
  // A fixed seed makes the picks repeatable, so the check for differing speeds cannot fail by
  // chance.
  Random::seed(7);
  std::vector<Cloud*> clouds;
  for (int i = 0; i < 12; ++i) clouds.push_back(cloud(0, float(i), 0.005f, 0.009f));
  // With equal bounds there is only one pace to pick, which lets the drift be checked against an
  // exact number.
  Cloud* same = cloud(0, 100, 0.006f, 0.006f);
  eng.startPending();
  std::set<float> speeds;
  for (Cloud* c : clouds) {
    // The bounds are given as positive sizes, but the chosen speed is negative, because left is
    // towards smaller x: 0.005 to 0.009 becomes -0.009 to -0.005.
    EXPECT_LE(c->speed, -0.005f);
    EXPECT_GE(c->speed, -0.009f);
    speeds.insert(c->speed);
  }
  EXPECT_GT(speeds.size(), 1u) << "each cloud picks its own pace";
  EXPECT_FLOAT_EQ(same->speed, -0.006f);

  // A scene unit a frame is shown at the canvas's own scale; the step does
  // not depend on how long the frame was.
  const float step = 0.006f * ScreenFit::kCanvasPerWorld;
  GameObject* o = same->gameObject();
  frames(1, 1.0 / 60);
  EXPECT_NEAR(o->localPosition().x, -step, 1e-4f);
  // This frame is four times as long as the last, yet x moves from one step to two. Scaled by time
  // it would reach five.
  frames(1, 1.0 / 15);
  EXPECT_NEAR(o->localPosition().x, -2 * step, 1e-4f);
  EXPECT_FLOAT_EQ(o->localPosition().y, 100);
}

TEST_F(DecorTest, ACloudPastTheLeftEdgeComesBackFromTheRight) {
  const float step = 0.006f * ScreenFit::kCanvasPerWorld;
  // Both wrapping rows expect the same place: the cloud is put at 1439 and still takes its step in
  // that frame, and the distance by which it overshot is dropped.
  struct Case {
    float x;           // anchored x before the frame
    float expected;    // after one frame
  } cases[] = {
      {-1500, 1439 - step},           // exactly at the edge: wraps
      {-1620, 1439 - step},           // past it: wraps
      {-1499.5f, -1499.5f - step},    // not yet: drifts on, wraps next frame
      {1439, 1439 - step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Cloud* cl = cloud(c.x, 250, 0.006f, 0.006f);
    eng.startPending();
    GameObject* o = cl->gameObject();
    eng.frame(1.0 / 60);
    EXPECT_NEAR(o->localPosition().x, c.expected, 1e-3f);
    EXPECT_FLOAT_EQ(o->localPosition().y, 250) << "the height is kept";
    // Destruction waits for the end of a frame, so an empty frame clears this cloud away before
    // the next case.
    eng.destroy(o);
    eng.frame(0);
  }
  // The first frame takes this cloud from -1499.5 to -1500 or beyond, as a step is at least half a
  // unit; the second wraps it and moves it one step on.
  Cloud* late = cloud(-1499.5f, 0, 0.006f, 0.006f);
  eng.startPending();
  frames(2);
  EXPECT_NEAR(late->gameObject()->localPosition().x, 1439 - step, 1e-3f);
}

TEST_F(DecorTest, WindMillsTurnAtTheirRateEitherWay) {
  struct Case {
    bool right;
    // afterOneSecond serves twice: as the angle after 60 frames of 1/60 s, and as the signed value
    // that speed itself holds once the mill is running.
    float speed, afterOneSecond;
  } cases[] = {{true, 40, 40}, {false, 40, -40}, {true, -25, -25}, {false, 90, -90}};
  for (const Case& c : cases) {
    GameObject* o = eng.createObject("Sails");
    auto* w = o->addComponent<WindMill>();
    w->DirectRight = c.right;
    w->speed = c.speed;
    eng.startPending();
    frames(60);
    EXPECT_NEAR(o->localRotation(), c.afterOneSecond, 1e-2f) << c.right << " " << c.speed;
    // The direction is folded into speed once. If the sign were turned on every frame, 60 frames
    // would bring -40 back to 40.
    EXPECT_FLOAT_EQ(w->speed, c.afterOneSecond);
    // Frame time scales the turn.
    frames(1, 0.5);
    // Half a second more adds half the turn: 40 + 20 = 60, or 40 * 1.5.
    EXPECT_NEAR(o->localRotation(), c.afterOneSecond * 1.5f, 1e-2f);
    eng.destroy(o);
    eng.frame(0);
  }
}

TEST_F(DecorTest, TheLayerControllerLeavesItsObjectOnItsLayer) {
  EXPECT_FALSE(LayerController::layerDepth("").has_value());
  EXPECT_TRUE(LayerController::layerDepth("Default").has_value());
  GameObject* o = eng.createObject("Panel");
  o->setLocalPosition({3, 4, 7.5f});
  o->addComponent<LayerController>();
  eng.startPending();
  // Switching the object off and on several times would expose a depth that is shifted again at
  // each activation.
  for (int i = 0; i < 3; ++i) {
    o->setActive(false);
    o->setActive(true);
    eng.frame(1.0 / 60);
  }
  EXPECT_FLOAT_EQ(o->localPosition().z, 7.5f);
  EXPECT_FLOAT_EQ(o->localPosition().x, 3);
}

}  // namespace

namespace {

// The contact sheet is the one picture of the whole cast: it must come out
// of the real content without errors.
TEST(Gallery, DrawsTheCastIntoOnePicture) {
  // The process id keeps test runs that go on at the same time from writing to one file.
  std::string out = ::testing::TempDir() + "pf_gallery_" + std::to_string(::getpid()) + ".png";
  // A picture left by an earlier run must not pass for this one's.
  std::remove(out.c_str());
  // Starts as a failure, so a run that never sets the code does not count as a success.
  int rc = -1;
  std::string text = castcheck::runPinfold("gallery --width 270 --height 480 --out \"" + out + "\"", rc);
  EXPECT_EQ(rc, 0) << text;
  EXPECT_EQ(text, "") << "the sheet met a clip or skin that is not there";
  // The PNG header holds the size asked for.
  EXPECT_EQ(castcheck::pngSize(out), std::make_pair(270, 480));
  std::remove(out.c_str());
}

// Every character in every clip and burnt, each in a cell of its own.
TEST(Gallery, EveryCharacterInEveryClipAndBurntInCellsOfItsOwn) {
  Engine eng;
  eng.content().useEmbedded();
  eng.content().load();
  std::string error;
  std::vector<app::SheetCell> cells = app::buildHeroSheet(eng, error);
  ASSERT_FALSE(cells.empty()) << error;
  std::set<std::pair<std::string, std::string>> shown;
  std::set<std::string> burnt;
  for (const app::SheetCell& c : cells) {
    // A burnt cell counts only as burnt, so it cannot stand in for the plain cell of the same
    // clip.
    if (c.mark == "black") burnt.insert(c.character);
    else shown.insert({c.character, c.clip});
  }
  for (const char* name : {"Rumo", "Lanko", "Villan", "Dog", "Crocodile", "Snake"}) {
    const Rig* rig = Rig::get(name);
    ASSERT_NE(rig, nullptr) << name;
    // The wanted clips come from the rig and not from kClips, so a clip added to a rig needs a
    // cell even if no script plays it.
    for (auto& [clip, c] : rig->clips) EXPECT_TRUE(shown.count({name, clip})) << name << " " << clip;
    EXPECT_TRUE(burnt.count(name)) << name;
  }
  castcheck::expectCellsApart(cells);
}

}  // namespace
