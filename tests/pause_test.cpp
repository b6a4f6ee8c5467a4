// The game holds still: the engine's pause (game time, physics, delayed calls,
// sequences and sound together, while the run's clock goes on), the level's
// pause panel behind the back key, and a full-screen ad over a level in the
// middle of a fall.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TraceHelpers.h"
#include "engine/Ads.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Trace.h"
#include "engine/UI.h"
#include "game/flow/GameManager.h"
#include "game/flow/PremiumFeaturesManager.h"

using namespace pf;
using namespace pf::test;

namespace {

// Many tolerances below are one or two of these, because a delay or a hold can only end on a frame
// boundary.
constexpr double kFrame = 1.0 / 60.0;

// What the engine asks of the audio backend about pausing.
struct PauseListener : AudioService {
  // Borrowed from the test. The engine takes ownership of the listener through setAudio, so the
  // test reads the calls from its own vector.
  std::vector<bool>* calls;
  explicit PauseListener(std::vector<bool>* c) : calls(c) {}
  // Adds one entry per call, so comparing the whole vector also catches a repeated pause or
  // resume: {true, true, false} would not pass for {true, false}.
  void pauseAll(bool paused) override { calls->push_back(paused); }
};

struct Counter : Component {
  int updates = 0, steps = 0, calls = 0, taps = 0;
  bool whilePaused = false;
  void update() override { ++updates; }
  void fixedUpdate() override { ++steps; }
  bool onTap() override {
    ++taps;
    return true;
  }
  // Read from a field so that a test can turn one counter into a panel that keeps running while
  // the others stay held.
  bool runsWhilePaused() const override { return whilePaused; }
  void later() { ++calls; }
};

// Traced serves only as a carrier here: parseEvents reads its text and fills its events.
std::vector<json> parse(const std::string& text) {
  Traced t;
  t.text = text;
  parseEvents(t);
  return t.events;
}

std::vector<json> only(const std::vector<json>& events, const std::string& ev) {
  std::vector<json> out;
  for (auto& e : events)
    if (e["ev"] == ev) out.push_back(e);
  return out;
}

// --- the engine ---------------------------------------------------------------------

struct EnginePause : ::testing::Test {
  Engine eng;
  std::ostringstream trace;
  std::vector<bool> audioCalls;

  void SetUp() override {
    Trace::open(&trace);
    Trace::setOrigin(0);
    eng.setAudio(std::make_unique<PauseListener>(&audioCalls));
  }
  // Detaches the trace, which would otherwise keep pointing at a stream that is destroyed with the
  // fixture.
  void TearDown() override { Trace::open(nullptr); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.frame(kFrame);
  }
  Counter* counter(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = eng.createObject(name, parent);
    return o->addComponent<Counter>();
  }
};

TEST_F(EnginePause, NothingOfTheGameMovesWhilePausedAndAllOfItGoesOnTogether) {
  GameObject* ball = eng.createObject("Ball");
  ball->setLocalPosition({0, 5, 0});
  ball->addComponent<RigidBody2D>();
  ball->addComponent<CircleCollider2D>();
  Counter* c = ball->addComponent<Counter>();
  c->after(0.5, &Counter::later);
  int seqSteps = 0;
  // The lambda is kept in a named variable because a coroutine made from a lambda reaches its
  // captures through the lambda object. Called on a temporary, it would read a dead object when it
  // resumed after the first wait.
  auto seq = [&]() -> Sequence {
    for (;;) {
      ++seqSteps;
      co_await wait(0.1);
    }
  };
  c->start(seq());
  frames(12);  // 0.2 s: falling
  // Snapshots taken just before the pause. The checks on game time and position below are exact,
  // so even one small step taken while paused would fail them.
  const double t = eng.time(), run = eng.runTime();
  const float y = ball->position().y;
  const int updates = c->updates, steps = c->steps, seqAt = seqSteps;
  EXPECT_LT(y, 5.f);

  eng.setPaused(PauseReason::Focus, true);
  frames(120);  // two seconds with the window out of focus
  EXPECT_TRUE(eng.paused());
  EXPECT_EQ(eng.time(), t);
  EXPECT_NEAR(eng.runTime() - run, 2, 1e-9) << "the run's clock goes on";
  EXPECT_EQ(ball->position().y, y);
  EXPECT_EQ(c->updates, updates);
  EXPECT_EQ(c->steps, steps);
  EXPECT_EQ(seqSteps, seqAt);
  EXPECT_EQ(c->calls, 0);
  EXPECT_EQ(audioCalls, std::vector<bool>{true});

  eng.setPaused(PauseReason::Focus, false);
  frames(1);
  EXPECT_FALSE(eng.paused());
  frames(1);  // at least one physics step
  EXPECT_LT(ball->position().y, y);
  EXPECT_EQ(audioCalls, (std::vector<bool>{true, false}));
  // The delayed call comes half a second of game time after it was asked
  // for, whatever the pause took out of the run.
  while (c->calls == 0) frames(1);
  // The call was asked for at 0. It had used 0.2 s of game time before the pause and needs another
  // 0.3 s after it, so it lands at 0.5 s of game time and, with the 2 s pause, at 2.5 s on the
  // run's clock.
  EXPECT_NEAR(eng.time(), 0.5, kFrame + 1e-6);
  EXPECT_NEAR(eng.runTime(), 2.5, kFrame + 1e-6);
  // The steps fall at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s. Had the pause counted towards the waits,
  // there would be about twenty more.
  EXPECT_EQ(seqSteps, 1 + 5) << "one step at once, then one per 0.1 s of game time";

  auto ev = parse(trace.str());
  auto pauses = only(ev, "pause"), resumes = only(ev, "resume");
  ASSERT_EQ(pauses.size(), 1u);
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_EQ(pauses[0]["reason"], "focus");
  EXPECT_EQ(resumes[0]["reason"], "focus");
  EXPECT_EQ(pauses[0]["t"], resumes[0]["t"]) << "game time stood still between them";
  // The length of the hold is measured on the run's clock, since both events carry the same game
  // time.
  EXPECT_NEAR(resumes[0]["seconds"].get<double>(), 2, 1e-3);
}

TEST_F(EnginePause, ReasonsAddUpAndOnlyTheLastOneLiftedLetsTheGameGoOn) {
  Counter* c = counter("A");
  frames(1);
  eng.setPaused(PauseReason::Panel, true);
  frames(10);
  eng.setPaused(PauseReason::Focus, true);
  frames(10);
  eng.setPaused(PauseReason::Panel, false);
  frames(10);
  EXPECT_TRUE(eng.paused()) << "still out of focus";
  int updates = c->updates;
  // Asked and lifted between two frames: it never takes hold.
  eng.setPaused(PauseReason::Hidden, true);
  // Focus still holds the game while Hidden comes and goes, and the trace below must show neither
  // a pause nor a resume for Hidden.
  eng.setPaused(PauseReason::Hidden, false);
  eng.setPaused(PauseReason::Focus, false);
  frames(1);
  EXPECT_FALSE(eng.paused());
  // The hold ends at the start of this frame, so the frame counts in full and gives exactly one
  // update.
  EXPECT_EQ(c->updates, updates + 1);
  EXPECT_EQ(audioCalls, (std::vector<bool>{true, false})) << "the sound holds once and goes on once";

  auto ev = parse(trace.str());
  std::vector<std::string> seen;
  for (auto& e : ev)
    if (e["ev"] == "pause" || e["ev"] == "resume") seen.push_back(e["ev"].get<std::string>() + ":" + e["reason"].get<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"pause:panel", "pause:focus", "resume:panel", "resume:focus"}));
  // Each reason is timed by itself, overlap included. Panel holds frames 1 to 20 and Focus frames
  // 11 to 30, so both report 20 frames, about 0.333 s, though the game stood still for 30.
  EXPECT_NEAR(only(ev, "resume")[0]["seconds"].get<double>(), 20 * kFrame, 1e-3);
  EXPECT_NEAR(only(ev, "resume")[1]["seconds"].get<double>(), 20 * kFrame, 1e-3);
}

TEST_F(EnginePause, WhilePausedOnlyWhatRunsWhilePausedHasItsFrameAndItsTaps) {
  Counter* panel = counter("Panel");
  panel->whilePaused = true;
  // The button leaves its own whilePaused false. It can answer a tap only because its parent, the
  // panel, runs while paused.
  Counter* button = counter("Button", panel->gameObject());
  Counter* pin = counter("Pin");
  frames(1);
  eng.setPaused(PauseReason::Panel, true);
  frames(1);
  int panelUpdates = panel->updates, pinUpdates = pin->updates;
  // The object is captured by value, since the queued input runs in the next frame, after the loop
  // variable is gone.
  for (GameObject* o : {button->gameObject(), pin->gameObject()}) eng.queueInput([&, o] { eng.tapObject(o); });
  frames(3);
  EXPECT_EQ(panel->updates, panelUpdates + 3);
  EXPECT_EQ(pin->updates, pinUpdates);
  EXPECT_EQ(button->taps, 1) << "the panel's buttons answer";
  EXPECT_EQ(pin->taps, 0) << "the level below does not";
  auto taps = only(parse(trace.str()), "tap");
  // A refused tap is traced too, with accepted set to false, in the order the taps were queued.
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[0]["accepted"], true);
  EXPECT_EQ(taps[1]["accepted"], false);

  // A tap that ends the pause lets the rest of its own frame run.
  eng.queueInput([&] { eng.setPaused(PauseReason::Panel, false); });
  frames(1);
  // Input is handled before the updates, so a pause lifted by a tap costs the pin no update in
  // that frame.
  EXPECT_EQ(pin->updates, pinUpdates + 1);
}

// --- the pause panel -----------------------------------------------------------

// One booted level, stepped on the run's clock, with its trace kept.
struct Play {
  app::Session s;
  std::ostringstream out;
  std::vector<bool> audioCalls;

  explicit Play(app::RunOptions opt) {
    opt.trace = &out;
    std::string err;
    EXPECT_TRUE(s.boot(opt, builtInContent(), err)) << err;
    // Installed after boot, so the vector holds only the pause calls made from here on.
    s.engine().setAudio(std::make_unique<PauseListener>(&audioCalls));
  }
  Engine& eng() { return s.engine(); }
  // Takes a moment on the run's clock, not a duration, and does nothing if that moment has passed.
  // Game time would not do here: it stands still in a pause and the loop would never end. The
  // small margin keeps rounding in the summed frame times from adding an extra frame.
  void runTo(double run) {
    while (s.runTime() < run - 1e-9) s.frame();
  }
  // Runs one frame after queueing the tap, so its effect can be checked on return. A failed ASSERT
  // leaves this helper but not the calling test.
  void tap(const std::string& name) {
    ASSERT_TRUE(s.tap(name)) << "no active " << name;
    s.frame();
  }
  // Held for one frame and then released, so that the next call counts as a new press.
  void back() {
    eng().app().setBackPressed(true);
    s.frame();
    eng().app().setBackPressed(false);
  }
  std::vector<json> events() { return parse(out.str()); }
  std::vector<json> events(const std::string& ev) { return only(events(), ev); }
  // Looked up by path. The tests also ask for the panel while it is closed, so the lookup has to
  // reach inactive objects.
  GameObject* panel() { return eng().findPath("LevelFrame/PauseCanvas/PausePanel"); }
  float lankoY() { return eng().find("Lanko")->position().y; }
};

// Level 1 with its pin pulled at 0.5 s: Lanko falls onto his base.
app::RunOptions pulledLevel1(const std::string& ads = "") {
  app::RunOptions opt = heroLevel(1, 10);
  opt.ads = ads;
  return opt;
}

// When the things of a level happen in its first five seconds of game time,
// in order: what a pause must leave exactly as it was.
std::vector<std::string> levelEvents(const std::vector<json>& ev) {
  // Keeps each event as its full text, time included, so two runs match only if the same things
  // happened at the same game times. Taps, sounds, pauses and resumes are left out because a
  // paused run has extra ones. The five-second limit lets runs of different lengths be compared.
  std::vector<std::string> out;
  for (auto& e : ev) {
    const std::string kind = e["ev"];
    bool game = kind == "static" || kind == "outcome" || kind == "anim" || kind == "flag" ||
                (kind == "destroy" && e["object"] == "PinParent1");
    if (game && e["t"].get<double>() < 5) out.push_back(e.dump());
  }
  return out;
}

// The reference run for the tests that compare against an unpaused level. Its Play is destroyed on
// return, before the caller boots its own, so two games never share the one trace.
std::vector<std::string> unpausedLevel1() {
  Play p(pulledLevel1());
  p.runTo(0.5);
  p.tap("PinParent1");
  p.runTo(6);
  return levelEvents(p.events());
}

TEST(PausePanel, TheBackKeyHoldsAFallUntilResumeAndTheLevelEndsAsIfNothingHappened) {
  const std::vector<std::string> unpaused = unpausedLevel1();
  ASSERT_FALSE(unpaused.empty());

  Play p(pulledLevel1());
  p.runTo(0.5);
  p.tap("PinParent1");
  p.runTo(0.7);
  const float yBefore = p.lankoY();
  p.runTo(0.8);
  p.back();
  ASSERT_NE(p.panel(), nullptr);
  EXPECT_TRUE(p.panel()->activeSelf());
  // back() returns after the frame that opened the panel, and the hold starts one frame later.
  // Sampling the time and height any earlier would catch Lanko still moving.
  p.s.frame();  // the pause holds from this frame's start
  const double held = p.s.time();
  const float y = p.lankoY();
  EXPECT_LT(y, yBefore) << "Lanko is falling";
  p.runTo(2.8);
  EXPECT_EQ(p.s.time(), held);
  EXPECT_EQ(p.lankoY(), y);
  EXPECT_EQ(p.eng().findPath("PinParent1") != nullptr, true) << "its delayed destroy waits too";
  EXPECT_EQ(p.audioCalls, std::vector<bool>{true}) << "the music holds";

  p.tap("Resume");
  EXPECT_FALSE(p.panel()->activeSelf());
  EXPECT_FALSE(p.eng().paused());
  EXPECT_EQ(p.audioCalls, (std::vector<bool>{true, false}));
  // About 2 s of the 8 went to the pause, which leaves some 6 s of game time, past the five
  // seconds that levelEvents compares.
  p.runTo(8);
  EXPECT_EQ(levelEvents(p.events()), unpaused) << "the same level, at the same game times";

  auto pauses = p.events("pause"), resumes = p.events("resume");
  ASSERT_EQ(pauses.size(), 1u);
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_EQ(pauses[0]["reason"], "panel");
  EXPECT_EQ(pauses[0]["t"], resumes[0]["t"]);
  // The hold runs from one frame after the key press at 0.8 s until the tap at 2.8 s: 2 s less a
  // frame, about 1.983 s.
  EXPECT_NEAR(resumes[0]["seconds"].get<double>(), 2.8 - 0.8 - kFrame, kFrame + 1e-6);
  // Resume is a button: its tap sound and haptic, after the hold.
  auto ev = p.events();
  size_t resumed = 0;
  while (resumed < ev.size() && ev[resumed]["ev"] != "resume") ++resumed;
  bool tapSound = false;
  // Looks only at events traced ahead of the resume, so a later button sound cannot satisfy the
  // check.
  for (size_t i = 0; i < resumed; ++i)
    tapSound |= ev[i]["ev"] == "sound" && ev[i]["method"] == "onButtonTap";
  EXPECT_TRUE(tapSound);
}

TEST(PausePanel, ASecondBackKeyClosesIt) {
  Play p(pulledLevel1());
  p.runTo(1);
  p.back();
  p.runTo(2);
  EXPECT_TRUE(p.eng().paused());
  p.back();
  EXPECT_FALSE(p.panel()->activeSelf());
  p.s.frame();  // the hold ends at the next frame's start
  EXPECT_FALSE(p.eng().paused());
  EXPECT_EQ(p.events("back").size(), 2u);
  EXPECT_EQ(p.events("resume").size(), 1u);
}

TEST(PausePanel, TheLevelBelowTakesNoTapsWhileItIsOpen) {
  Play p(pulledLevel1());
  p.runTo(0.3);
  p.back();
  p.runTo(0.5);
  // The tap helper succeeds as long as the object is active. Whether the level took the tap shows
  // only in the trace's accepted field.
  p.tap("PinParent1");
  auto taps = p.events("tap");
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["accepted"], false);
  EXPECT_TRUE(p.events("static").empty()) << "the pin was not pulled";
  p.back();
  // Gives the hold time to end before the second tap, which would otherwise be refused like the
  // first.
  p.runTo(1);
  p.tap("PinParent1");
  EXPECT_EQ(p.events("tap").back()["accepted"], true);
  EXPECT_FALSE(p.events("static").empty());
}

TEST(PausePanel, ItsHomeButtonGoesHomeThroughTheInterstitial) {
  Play p(pulledLevel1("fill=1,latency=0.5"));
  p.runTo(2);  // the interstitial has loaded
  p.back();
  p.runTo(2.5);
  p.tap("PauseHome");
  p.s.frame();
  EXPECT_EQ(p.eng().sceneIndex(), 0);
  auto ev = p.events();
  auto scenes = p.events("scene");
  EXPECT_EQ(scenes.back()["index"], 0);
  // The panel's hold ends with the level; the interstitial's holds the home
  // screen until it closes.
  std::vector<std::string> holds;
  for (auto& e : ev)
    if (e["ev"] == "pause" || e["ev"] == "resume") holds.push_back(e["ev"].get<std::string>() + ":" + e["reason"].get<std::string>());
  // The ad's hold begins before the panel's ends, so the game is never let go between the two.
  EXPECT_EQ(holds, (std::vector<std::string>{"pause:panel", "pause:ad", "resume:panel"}));
  EXPECT_TRUE(p.eng().paused());
  p.runTo(9);
  EXPECT_FALSE(p.eng().paused());
  auto resumes = p.events("resume");
  ASSERT_EQ(resumes.size(), 2u);
  EXPECT_EQ(resumes[1]["reason"], "ad");
  // The ad opens at about 2.5 s and holds for 5 s, so it has closed by 7.5 s, well before the 9 s
  // run to above.
  EXPECT_NEAR(resumes[1]["seconds"].get<double>(), 5, 2 * kFrame + 1e-6);
}

TEST(PausePanel, ItsSwitchesWorkAsTheHomeScreensDo) {
  Play p(pulledLevel1());
  p.runTo(1);
  p.back();
  p.s.frame();
  auto sprite = [&](const char* name) {
    return p.eng().find(name)->getComponent<Image>()->spriteName();
  };
  auto tapSounds = [&] {
    int n = 0;
    for (auto& e : p.events("sound")) n += e["method"] == "onButtonTap";
    return n;
  };
  EXPECT_EQ(sprite("PauseSound"), "SwitchOn");
  EXPECT_EQ(sprite("PauseMusic"), "SwitchOn");

  int sounds = tapSounds();
  p.tap("PauseSound");
  EXPECT_EQ(p.eng().prefs().getInt("Sound"), 0);
  EXPECT_EQ(sprite("PauseSound"), "SwitchOff");
  // The setting changes before the press sound is decided: switching off is silent, while
  // switching back on is heard and adds one to the count.
  EXPECT_EQ(tapSounds(), sounds) << "switched off: the press is silent";
  p.tap("PauseSound");
  EXPECT_EQ(p.eng().prefs().getInt("Sound"), 1);
  EXPECT_EQ(sprite("PauseSound"), "SwitchOn");
  EXPECT_EQ(tapSounds(), sounds + 1);

  AudioSource* music = PremiumFeaturesManager::musicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->volume, 0.5f);
  p.tap("PauseMusic");
  EXPECT_EQ(p.eng().prefs().getInt("Music"), 0);
  EXPECT_EQ(sprite("PauseMusic"), "SwitchOff");
  // The switch mutes by setting the source's volume to 0 and brings back 0.5 when turned on again.
  EXPECT_EQ(music->volume, 0.f);
  p.tap("PauseMusic");
  EXPECT_EQ(music->volume, 0.5f);
  EXPECT_TRUE(p.eng().paused()) << "the switches leave the panel open";
}

TEST(PausePanel, UnderAFullScreenAdTheBackKeyIsNotTheLevels) {
  Play p(pulledLevel1("fill=1,latency=0.5,watch=close"));
  p.runTo(1);
  p.tap("SkipBtn");
  ASSERT_TRUE(p.eng().ads()->overlayShowing());
  p.runTo(1.5);
  p.back();
  // The press came while the ad was showing, so the level must not have opened its panel
  // underneath.
  EXPECT_FALSE(p.panel()->activeSelf());
}

// --- a full-screen ad over a falling level ---------------------------------------

TEST(AdPause, AVideoOverALevelMidFallHoldsItsGameTimeUntilItCloses) {
  const std::vector<std::string> unpaused = unpausedLevel1();

  // The skip video, closed as soon as it may be: no reward, the level stays.
  Play p(pulledLevel1("fill=1,latency=0.5,watch=close"));
  p.runTo(0.5);
  p.tap("PinParent1");
  p.runTo(0.6);
  const float yBefore = p.lankoY();
  p.runTo(0.7);
  p.tap("SkipBtn");  // held from the tap's own frame
  ASSERT_TRUE(p.eng().ads()->overlayShowing());
  const double held = p.s.time();
  const float y = p.lankoY();
  EXPECT_LT(y, yBefore);
  while (p.eng().ads()->overlayShowing()) {
    EXPECT_EQ(p.s.time(), held);
    EXPECT_EQ(p.lankoY(), y);
    p.s.frame();
    // Stops the loop if the overlay stays up. Game time is held, so the limit has to be on the
    // run's clock.
    ASSERT_LT(p.s.runTime(), 10) << "the video never closed";
  }
  p.runTo(9);
  EXPECT_EQ(p.eng().sceneIndex(), 1);
  // The skip's own request flag aside, which the level never reads.
  std::vector<std::string> level = levelEvents(p.events());
  // The unpaused run never pressed SkipBtn, so this flag would be a difference that has nothing to
  // do with timing.
  std::erase_if(level, [](const std::string& e) { return e.find("isskipvideo") != std::string::npos; });
  EXPECT_EQ(level, unpaused) << "the video took no game time from the level";
  auto resumes = p.events("resume");
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_EQ(resumes[0]["reason"], "ad");
  EXPECT_NEAR(resumes[0]["seconds"].get<double>(), 2, 2 * kFrame + 1e-6);
  EXPECT_EQ(p.audioCalls, (std::vector<bool>{true, false}));
}

}  // namespace
