// The engine's own promises: frame order, game time, deferred destroy,
// active-only lookups and the physics bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Trace.h"
#include "engine/Traced.h"

using namespace pf;

namespace {

// Shared by the recording components of this file, so the order of entries shows the order of
// hooks across objects. It outlives each test, which is why the fixture clears it.
std::vector<std::string> gLog;

// Writes one entry per hook, prefixed with its tag; the contact hooks add the other object's name.
// later and later2 are not hooks but targets for delayed calls.
struct Recorder : Component {
  std::string tag;
  void onCreate() override { gLog.push_back(tag + ":create"); }
  void onStart() override { gLog.push_back(tag + ":start"); }
  void fixedUpdate() override { gLog.push_back(tag + ":fixed"); }
  void update() override { gLog.push_back(tag + ":update"); }
  bool onTap() override {
    gLog.push_back(tag + ":tap");
    return true;
  }
  void onContactBegin(const Contact& c) override { gLog.push_back(tag + ":begin:" + c.otherObject->name); }
  void onContactStay(const Contact& c) override { gLog.push_back(tag + ":stay:" + c.otherObject->name); }
  void onTriggerEnter(const Contact& c) override { gLog.push_back(tag + ":trigger:" + c.otherObject->name); }
  void later() { gLog.push_back(tag + ":later"); }
  void later2() { gLog.push_back(tag + ":later2"); }
};

struct EngineTest : ::testing::Test {
  Engine eng;
  void SetUp() override { gLog.clear(); }
  // Built by hand rather than through addComponent so that the tag is set before any hook,
  // onCreate included, can log it. The object takes ownership, so the returned pointer is good
  // only while the component lives.
  Recorder* recorder(GameObject* o, const std::string& tag) {
    auto* r = new Recorder();
    r->tag = tag;
    o->attach(std::unique_ptr<Component>(r), true);
    return r;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.frame(1.0 / 60.0);
  }
  // Whole entries are compared, so a:later2 is not counted as a:later.
  int count(const std::string& entry) const { return int(std::count(gLog.begin(), gLog.end(), entry)); }
  // Without a body the collider is fixed ground. Sizes are full widths and heights, which gives
  // the resting heights used below: on a ground 1 high centred at 0, a 0.5 box rests at 0.5 + 0.25
  // = 0.75.
  GameObject* box(const std::string& name, Vec2 pos, Vec2 size, bool dynamic) {
    GameObject* o = eng.createObject(name);
    o->setLocalPosition({pos.x, pos.y, 0});
    if (dynamic) o->addComponent<RigidBody2D>();
    auto* c = o->addComponent<BoxCollider2D>();
    c->size = size;
    return o;
  }
};

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
  GameObject* o = eng.createObject("A");
  Recorder* r = recorder(o, "a");
  // Even a delay of zero does not run on the spot: the call waits for its own phase, after update.
  r->after(0.0, &Recorder::later);
  eng.queueInput([&] { eng.tapObject(o); });
  // A step takes 0.02 s, so 0.025 holds exactly one and the fixed entry is sure to appear. A first
  // frame of 1/60 s would be too short for it.
  eng.frame(0.025);  // one physics step
  std::vector<std::string> want{"a:create", "a:start", "a:tap", "a:fixed", "a:update", "a:later"};
  EXPECT_EQ(gLog, want);
}

TEST_F(EngineTest, PhysicsStepsAreFixedAndAccumulated) {
  GameObject* o = eng.createObject("A");
  recorder(o, "a");
  // A 1/60 s frame is shorter than a step, so some frames run none and their time must be carried
  // over; dropping it would lose steps.
  frames(60);  // one second of 1/60 frames: fifty 0.02 s steps
  EXPECT_EQ(count("a:fixed"), 50);
  EXPECT_EQ(count("a:update"), 60);
}

TEST_F(EngineTest, DelayedCallsRunInScaledGameTimeInSchedulingOrder) {
  GameObject* o = eng.createObject("A");
  Recorder* r = recorder(o, "a");
  // later2 is scheduled first with the same delay, so the order at the end can come only from the
  // order of scheduling.
  r->after(0.5, &Recorder::later2);
  r->after(0.5, &Recorder::later);
  eng.timeScale = 0.5f;
  // 59 frames make 59/120 = 0.492 s, just short of the delay, and the two below make 61/120 =
  // 0.508 s, just past it. The scale applies although it was set after the calls were scheduled.
  frames(59);  // 59 frames of scaled 1/120 s: not yet 0.5 s of game time
  EXPECT_EQ(count("a:later"), 0);
  frames(2);
  std::vector<std::string> calls;
  for (auto& e : gLog)
    if (e == "a:later" || e == "a:later2") calls.push_back(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:later2", "a:later"}));
}

TEST_F(EngineTest, DelayedCallsAndSequencesDieWithTheirObject) {
  GameObject* o = eng.createObject("A");
  Recorder* r = recorder(o, "a");
  r->after(0.2, &Recorder::later);
  int steps = 0;
  // The coroutine reaches steps through the lambda object, so seq and steps must both outlive it.
  // They do: the sequence ends with its object, well before this test returns.
  auto seq = [&]() -> Sequence {
    for (;;) {
      ++steps;
      co_await wait(0.05);
    }
  };
  r->start(seq());
  EXPECT_EQ(steps, 1);  // runs at once up to its first wait
  // Four frames are 0.067 s, enough for the 0.05 s wait to end at least once but short of the 0.2
  // s call, which is therefore still waiting when the object is destroyed.
  frames(4);
  int before = steps;
  EXPECT_GT(before, 1);
  eng.destroy(o);
  // Half a second more would have carried both the call and the endless sequence past their times.
  frames(30);
  EXPECT_EQ(steps, before);
  EXPECT_EQ(count("a:later"), 0);
  // Nothing may stay queued either; it is not enough that the dead object's calls are skipped.
  EXPECT_EQ(eng.scheduler().pending(), 0u);
}

TEST_F(EngineTest, SequenceWaitsForFramesAndSeconds) {
  GameObject* o = eng.createObject("A");
  Recorder* r = recorder(o, "a");
  std::vector<uint64_t> frameAt;
  std::vector<double> timeAt;
  auto seq = [&]() -> Sequence {
    // Recorded inside start(), before any frame has run, because a sequence runs at once up to its
    // first wait.
    frameAt.push_back(eng.frameCount());
    co_await nextFrame();
    frameAt.push_back(eng.frameCount());
    co_await wait(0.5);
    timeAt.push_back(eng.time());
  };
  r->start(seq());
  // 40 frames are 0.667 s, past the one frame and half a second that the sequence needs.
  frames(40);
  ASSERT_EQ(frameAt.size(), 2u);
  EXPECT_EQ(frameAt[1], frameAt[0] + 1);
  ASSERT_EQ(timeAt.size(), 1u);
  // Waits end on a frame, so the moment may be off by up to one frame.
  EXPECT_NEAR(timeAt[0], 1.0 / 60.0 + 0.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* o = eng.createObject("Doomed");
  GameObject* child = eng.createObject("Child", o);
  // The references can still be asked after the objects are gone, when the raw pointers must no
  // longer be used.
  ObjRef ref(o), childRef(child);
  eng.destroy(o);
  // Until the frame ends the object is whole and lookups still find it, so code running later in
  // the same frame can go on using it.
  EXPECT_TRUE(ref.exists());
  EXPECT_EQ(eng.find("Doomed"), o);
  frames(1);
  EXPECT_FALSE(ref.exists());
  EXPECT_FALSE(childRef.exists());
  EXPECT_EQ(eng.find("Doomed"), nullptr);

  GameObject* later = eng.createObject("Later");
  ObjRef lref(later);
  eng.destroy(later, 0.5);
  // 29 frames are 0.483 s, before the delay is up; with two more it is 0.517 s.
  frames(29);
  EXPECT_TRUE(lref.exists());
  frames(2);
  EXPECT_FALSE(lref.exists());
}

TEST_F(EngineTest, LookupsSeeOnlyActiveObjects) {
  GameObject* root = eng.createObject("Root");
  GameObject* a = eng.createObject("A", root);
  GameObject* b = eng.createObject("B", a);
  a->tag = "T";
  b->tag = "T";
  GameObject* c = eng.createObject("C");
  c->tag = "T";
  EXPECT_EQ(eng.find("B"), b);
  EXPECT_EQ(eng.findAllWithTag("T").size(), 3u);
  // Only A is switched off. B keeps its own flag and drops out through its parent, which is why
  // switching A on again is enough to bring B back.
  a->setActive(false);
  EXPECT_EQ(eng.find("A"), nullptr);
  EXPECT_EQ(eng.find("B"), nullptr);  // under an inactive parent
  EXPECT_EQ(eng.findWithTag("T"), c);
  EXPECT_EQ(eng.findAllWithTag("T").size(), 1u);
  EXPECT_EQ(eng.findPath("Root/A/B"), b);  // paths see everything
  a->setActive(true);
  EXPECT_EQ(eng.find("B"), b);
}

TEST_F(EngineTest, ContactBeginOnceThenStayEveryStep) {
  GameObject* ground = box("Ground", {0, 0}, {10, 1}, false);
  // Starts 0.05 above its resting height of 0.75, so it lands early and the rest of the second is
  // spent touching.
  GameObject* crate = box("Crate", {0, 0.8f}, {0.5f, 0.5f}, true);
  recorder(ground, "g");
  recorder(crate, "c");
  frames(60);
  EXPECT_EQ(count("c:begin:Ground"), 1);
  EXPECT_EQ(count("g:begin:Crate"), 1);
  // A second holds 50 steps; asking for more than 30 leaves room for the fall and the landing.
  EXPECT_GT(count("c:stay:Ground"), 30);
  // Each touching step is told to both objects, so the two counts must agree.
  EXPECT_EQ(count("c:stay:Ground"), count("g:stay:Crate"));
}

TEST_F(EngineTest, SensorsSendTriggersNotContacts) {
  GameObject* zone = box("Zone", {0, 0}, {2, 2}, false);
  // Set before the first frame, so the zone is a sensor by the time the ball reaches it.
  zone->getComponent<BoxCollider2D>()->isTrigger = true;
  GameObject* ball = box("Ball", {0, 3}, {0.3f, 0.3f}, true);
  recorder(zone, "z");
  recorder(ball, "b");
  frames(60);
  EXPECT_EQ(count("z:trigger:Ball"), 1);
  EXPECT_EQ(count("b:trigger:Zone"), 1);
  EXPECT_EQ(count("z:begin:Ball"), 0);
  EXPECT_LT(ball->position().y, -2.f);  // fell through the sensor
}

TEST_F(EngineTest, IgnoredPairsPassThroughEachOther) {
  GameObject* ground = box("Ground", {0, 0}, {10, 1}, false);
  GameObject* a = box("A", {0, 2}, {0.5f, 0.5f}, true);
  // B is the control: it falls on the same ground without a rule and must stop at 0.75, which
  // shows that only the named pair is let through.
  GameObject* b = box("B", {3, 2}, {0.5f, 0.5f}, true);
  eng.physics().ignore(a->getComponent<Collider2D>(), ground->getComponent<Collider2D>());
  frames(60);
  EXPECT_LT(a->position().y, -1.f);
  EXPECT_NEAR(b->position().y, 0.75f, 0.05f);
}

TEST_F(EngineTest, GroupsPassThroughEachOtherAsTheyAreWhenIgnored) {
  GameObject* floor = box("Floor", {0, 0}, {10, 1}, false);
  // Two crates that overlap a little, so they touch at once.
  GameObject* x = box("X", {-1, 2}, {0.5f, 0.5f}, true);
  // The centres are 0.45 apart and the half widths add up to 0.5, so the boxes overlap by 0.05.
  GameObject* y = box("Y", {-0.55f, 2}, {0.5f, 0.5f}, true);
  recorder(x, "x");
  frames(1);
  // The rule holds between the two lists, not within one, and covers just the colliders listed in
  // this call.
  eng.physics().ignoreEach({x->getComponent<Collider2D>(), y->getComponent<Collider2D>()},
                           {floor->getComponent<Collider2D>()});
  // Made after the floor was passed through: it still lands.
  GameObject* z = box("Z", {2, 2}, {0.5f, 0.5f}, true);
  frames(60);
  EXPECT_LT(x->position().y, -1.f);
  EXPECT_LT(y->position().y, -1.f);
  EXPECT_NEAR(z->position().y, 0.75f, 0.05f);
  EXPECT_EQ(count("x:begin:Y"), 1);  // one side still collides within itself
  EXPECT_EQ(count("x:begin:Floor"), 0);
}

TEST_F(EngineTest, PassThroughRulesGrowInsteadOfMultiplying) {
  // As stones made one by one from lava pass through all the lava, and the
  // water then passes through it too.
  std::vector<Collider2D*> lava, water;
  for (int i = 0; i < 4; ++i) {
    lava.push_back(box("Lava" + std::to_string(i), {float(i), 4}, {0.2f, 0.2f}, true)->getComponent<Collider2D>());
    water.push_back(box("Water" + std::to_string(i), {float(i), 2}, {0.2f, 0.2f}, true)->getComponent<Collider2D>());
  }
  std::vector<GameObject*> stones;
  for (int i = 0; i < 3; ++i) {
    stones.push_back(box("Stone" + std::to_string(i), {float(i), 0}, {0.6f, 0.2f}, false));
    // The lava list is the second argument here and the first in the call for the water. All four
    // calls must still end up in one rule, so the side on which a group is named does not matter.
    eng.physics().ignoreEach({stones.back()->getComponent<Collider2D>()}, lava);
  }
  eng.physics().ignoreEach(lava, water);
  EXPECT_EQ(eng.physics().passRules(), 1u);
  // The stones still stop the water; lava falls through both.
  frames(120);
  for (int i = 0; i < 3; ++i) {
    // A stone's top is at 0.1 and the water box is 0.1 from centre to edge, so it rests at 0.2.
    // Only three columns are checked because the fourth has no stone under it.
    EXPECT_NEAR(water[size_t(i)]->object()->position().y, 0.2f, 0.05f) << i;
    EXPECT_LT(lava[size_t(i)]->object()->position().y, -1.f) << i;
  }
}

TEST_F(EngineTest, OnePairOfAGroupCanCollideAgain) {
  GameObject* upper = box("Upper", {0, 0}, {10, 0.5f}, false);
  GameObject* lower = box("Lower", {0, -3}, {10, 0.5f}, false);
  GameObject* a = box("A", {0, 2}, {0.5f, 0.5f}, true);
  Collider2D* ca = a->getComponent<Collider2D>();
  eng.physics().ignoreEach({ca}, {upper->getComponent<Collider2D>(), lower->getComponent<Collider2D>()});
  // Passing false takes this one pair out of the group rule made just before and leaves the upper
  // plate passable.
  eng.physics().ignore(ca, lower->getComponent<Collider2D>(), false);
  frames(90);
  // The lower plate's top is at -3 + 0.25 = -2.75, and half the box more gives -2.5.
  EXPECT_NEAR(a->position().y, -2.5f, 0.05f);  // through the upper plate, onto the lower
}

struct LateListener : Component {
  int stays = 0;
  void onContactStay(const Contact&) override { ++stays; }
};

TEST_F(EngineTest, AStayListenerAddedLaterHearsPairsAlreadyTouching) {
  box("Ground", {0, 0}, {10, 1}, false);
  GameObject* a = box("A", {0, 0.75f}, {0.5f, 0.5f}, true);
  frames(30);  // resting on the ground, touching all along
  // The contact began long before this listener came, so it gets no begin; stays must reach it
  // without one.
  auto* late = a->addComponent<LateListener>();
  frames(10);
  // Ten frames are 0.167 s, or eight whole steps of 0.02 s, with a ninth possible from time
  // carried over.
  EXPECT_GE(late->stays, 8);
  eng.removeComponent(late);
  frames(10);  // gone: nothing more is sent, nothing breaks
}

struct Ticking : Component {
  std::string tag;
  void update() override { gLog.push_back(tag + ":update"); }
};
// Has no update of its own, so it is called only if the inherited hook is recognised.
struct TickingToo : Ticking {};
// Overrides no hook and must neither be called nor disturb the order of the others.
struct Quiet : Component {};

TEST_F(EngineTest, HooksReachClassesThatHaveThemOrInheritThemInCreationOrder) {
  GameObject* o = eng.createObject("A");
  o->addComponent<TickingToo>()->tag = "derived";
  o->addComponent<Quiet>();
  recorder(o, "made by hand");  // its class is not known to the engine
  o->addComponent<Ticking>()->tag = "base";
  frames(1);
  std::vector<std::string> updates;
  for (auto& e : gLog)
    if (e.find(":update") != std::string::npos) updates.push_back(e);
  // The order is that in which the components were added, whether a class has the hook itself,
  // inherits it or was attached by hand.
  EXPECT_EQ(updates, (std::vector<std::string>{"derived:update", "made by hand:update", "base:update"}));
}

TEST_F(EngineTest, ComponentLookupsFollowTheClassTree) {
  GameObject* o = eng.createObject("A");
  Recorder* hand = recorder(o, "hand");
  auto* derived = o->addComponent<TickingToo>();
  o->addComponent<BoxCollider2D>();
  o->addComponent<CircleCollider2D>();
  GameObject* other = eng.createObject("B");
  auto* base = other->addComponent<Ticking>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learned
    EXPECT_EQ(o->getComponent<Ticking>(), derived);
    EXPECT_EQ(o->getComponent<TickingToo>(), derived);
    EXPECT_EQ(other->getComponent<Ticking>(), base);
    // A lookup goes from base to derived only: a Ticking is not found when TickingToo is asked
    // for.
    EXPECT_EQ(other->getComponent<TickingToo>(), nullptr);
    EXPECT_EQ(o->getComponent<Recorder>(), hand);
    // The base class finds both the box and the circle.
    EXPECT_EQ(o->getComponents<Collider2D>().size(), 2u);
    // Every component matches here, so the answer is the one attached first.
    EXPECT_EQ(o->getComponent<Component>(), hand);
    EXPECT_EQ(eng.findObjectsOfType<Ticking>().size(), 2u);
  }
}

TEST_F(EngineTest, RemovingAColliderLetsTheBodyFallThroughEverything) {
  box("Ground", {0, 0}, {10, 1}, false);
  GameObject* a = box("A", {0, 0.75f}, {0.5f, 0.5f}, true);
  frames(30);
  EXPECT_NEAR(a->position().y, 0.75f, 0.05f);
  // The body is resting on the ground at this moment, and must not stay held up by a contact whose
  // collider is gone.
  eng.removeComponent(a->getComponent<Collider2D>());
  frames(60);
  EXPECT_LT(a->position().y, -1.f);
}

TEST_F(EngineTest, RemovingABodyLeavesItsColliderAsStaticGround) {
  box("Ground", {0, 0}, {10, 1}, false);
  GameObject* a = box("A", {0, 0.75f}, {0.5f, 0.5f}, true);
  frames(30);
  // Removal is delayed by 0.1 s; the 12 frames below are 0.2 s, so the body is gone before the
  // position is noted.
  eng.removeComponent(a->getComponent<RigidBody2D>(), 0.1);
  frames(12);
  EXPECT_EQ(a->getComponent<RigidBody2D>(), nullptr);
  Vec3 pinned = a->position();
  GameObject* b = box("B", {0, 3}, {0.4f, 0.4f}, true);
  recorder(b, "b");
  frames(90);
  EXPECT_NEAR(a->position().y, pinned.y, 1e-4f);  // stays where it was pinned
  EXPECT_EQ(count("b:begin:A"), 1);              // and still stops what falls on it
  // Half of A is 0.25 and half of B is 0.2, so B rests 0.45 above A's centre.
  EXPECT_NEAR(b->position().y, pinned.y + 0.45f, 0.05f);
}

TEST_F(EngineTest, ScriptedMovesCarryTheBodyAlong) {
  GameObject* a = box("A", {0, 0}, {0.5f, 0.5f}, true);
  // Without gravity the scripted moves are the only cause of motion: 30 moves of 0.05 make 1.5.
  a->getComponent<RigidBody2D>()->gravityScale = 0;
  frames(2);
  for (int i = 0; i < 30; ++i) {
    a->translateSelf({0.05f, 0});
    frames(1);
  }
  EXPECT_NEAR(a->position().x, 1.5f, 1e-3f);
  GameObject* wall = box("Wall", {3, 0}, {0.2f, 2}, false);
  (void)wall;
  // Asks the physics world rather than the object, so it shows that the collider itself moved
  // along and not just the object's own position.
  EXPECT_TRUE(eng.physics().pick({1.5f, 0}) == a->getComponent<Collider2D>());
}

TEST_F(EngineTest, TracedFlagsReportOnlyChanges) {
  std::ostringstream out;
  Trace::open(&out);
  static GameFlag flag("testFlag");
  flag = true;
  flag = true;
  flag = false;
  Trace::open(nullptr);
  std::string s = out.str();
  // Three assignments give two lines, because setting true a second time changes nothing.
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 2);
  EXPECT_NE(s.find("\"name\":\"testFlag\",\"value\":true"), std::string::npos);
}

}  // namespace

// --- log levels -----------------------------------------------------------------

TEST(LogLevels, EveryLineReachesTheTraceAndStandardErrorGetsOnlyWhatWasAskedFor) {
  // Puts standard error, the echo level and the trace back even if an assertion leaves the test
  // early, since all three are shared with the tests that follow.
  struct Restore {
    std::streambuf* err = std::cerr.rdbuf();
    ~Restore() {
      std::cerr.rdbuf(err);
      Log::setEcho(Log::Level::None);
      Trace::open(nullptr);
    }
  } restore;
  std::ostringstream trace;
  Trace::open(&trace);
  struct Case {
    const char* level;
    std::vector<std::string> printed;
  };
  // Each level prints itself and whatever is more severe, in the order logged. Info lines come out
  // bare, the others with their level in front.
  const Case cases[] = {
      {"error", {"error: e"}},
      {"info", {"i", "error: e"}},
      {"debug", {"debug: d", "i", "error: e"}},
  };
  for (const Case& c : cases) {
    Log::Level level;
    ASSERT_TRUE(Log::parseLevel(c.level, level));
    Log::setEcho(level);
    std::ostringstream err;
    std::cerr.rdbuf(err.rdbuf());
    Log::debug("d");
    Log::info("i");
    Log::error("e");
    // Standard error must get its own buffer back before err is destroyed at the end of the pass,
    // or it would go on writing to a dead one.
    std::cerr.rdbuf(restore.err);
    std::vector<std::string> lines;
    std::istringstream in(err.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, c.printed) << c.level;
  }
  Log::Level unused;
  // An unknown word is refused through the return value, so unused is never read.
  EXPECT_FALSE(Log::parseLevel("loud", unused));
  // Whatever is printed, the trace has all three at their levels.
  std::string t = trace.str();
  EXPECT_NE(t.find(R"("ev":"log","level":"debug","text":"d")"), std::string::npos) << t;
  EXPECT_NE(t.find(R"("ev":"log","level":"info","text":"i")"), std::string::npos);
  EXPECT_NE(t.find(R"("ev":"log","level":"error","text":"e")"), std::string::npos);
}
