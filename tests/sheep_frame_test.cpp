// The sheep family's frame: sheep level 1 through real runs of the sheep
// pack, and the sheep level base (its animation table, its blocks, its
// endings and the no-dead-level line) through small probe levels.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TraceHelpers.h"
#include "app/Runner.h"
#include "app/Verify.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "game/flow/GameManager.h"
#include "game/levels/sheep/SheepLevel.h"
#include "game/mechanics/LevelRules.h"
#include "game/mechanics/Movepin.h"

using namespace pf;
using pf::test::level;
using pf::test::traced;
using pf::test::Traced;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A missing event reads as -1, which lies before the start of a run, so comparing it with a real
// time fails the check instead of dereferencing null.
double tOf(const json* e) { return e ? (*e)["t"].get<double>() : -1; }
// The time of the first event like `match` after `from` seconds (-1: none).
double firstAfter(const Traced& t, double from, const std::string& ev, const json& match) {
  for (auto& e : t.events) {
    // The bound is strict: an event exactly at `from` is passed over. Callers pass 0 to search a
    // whole run for events after its start.
    if (e["ev"] != ev || e["t"].get<double>() <= from) continue;
    bool ok = true;
    // A subset match: the event may carry further fields, but each one named in `match` must be
    // there with an equal value.
    for (auto& [k, v] : match.items())
      if (!e.contains(k) || e[k] != v) ok = false;
    if (ok) return e["t"];
  }
  return -1;
}
// One frame at 60 frames a second, used as the tolerance where a delay may land on either side of
// a frame boundary. Comparisons without it demand that two events carry the very same time stamp.
constexpr double kFrame = 1.0 / 60;

// --- sheep level 1 -------------------------------------------------------------------

// The sheep starts to run at 1 s and reaches its mark about a second later.
double arrival(const Traced& t) { return tOf(t.first("anim", {{"track", 1}, {"clip", "2-thinking sheep"}})); }

// One run with the pin tapped at 5 s, well after the sheep has arrived. The checks follow the
// trace in story order: run, arrival, help, pull, grass, jump, outcome.
TEST(SheepLevel1, RunPullGrassAndTheJump) {
  Traced t = traced(level("sheep", 1, 10, {{"PinParent1", 5}}));
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;

  const json* run = t.first("anim", {{"track", 3}, {"clip", "4-running sheep"}});
  ASSERT_TRUE(run);
  EXPECT_NEAR(tOf(run), 1.0, kFrame);
  EXPECT_EQ((*run)["loop"], true);
  EXPECT_EQ((*run)["timescale"], 1.2);
  EXPECT_NEAR(tOf(t.first("sound", {{"method", "PlayMixSheepClip"}})), 1.0, kFrame);

  double arrived = arrival(t);
  // This wide window only guards the later checks. The exact arrival depends on the walk, so what
  // follows is measured from `arrived` and not from a fixed second.
  ASSERT_GT(arrived, 1.5);
  ASSERT_LT(arrived, 4.0);
  // Equality without a tolerance: unlocking the pins and starting the thinking clip must happen in
  // the same frame.
  EXPECT_EQ(tOf(t.first("static", {{"class", "Movepin"}, {"name", "isclick"}, {"value", true}})), arrived);
  EXPECT_EQ(tOf(t.first("anim", {{"clip", "2-thinking sheep"}})), arrived);
  // The panel and the hand wait half a second after the arrival, which is the gap an early pull
  // uses to keep them away.
  EXPECT_NEAR(tOf(t.first("show", {{"object", "CanvasHelp/Help"}})), arrived + 0.5, kFrame);
  EXPECT_NEAR(tOf(t.first("show", {{"object", "Hand"}})), arrived + 0.5, kFrame);

  // The pull.
  EXPECT_NEAR(tOf(t.first("sound", {{"method", "OnPullpin"}})), 5.0, 1e-9);
  EXPECT_NEAR(tOf(t.first("haptic", {{"kind", "soft"}})), 5.0, 1e-9);
  EXPECT_NEAR(firstAfter(t, 0, "hide", {{"object", "Hand"}}), 5.0, 1e-9);
  EXPECT_NEAR(tOf(t.first("static", {{"class", "Level1"}, {"name", "ishelp"}, {"value", true}})), 5.0, 1e-9);
  // A pull in level 1 raises the level's own ishelp and leaves Movepin's Istaponpin alone. The
  // Probe5 pull further down does raise Istaponpin.
  EXPECT_FALSE(t.first("static", {{"class", "Movepin"}, {"name", "Istaponpin"}, {"value", true}}));
  // The hand goes with the pull but the help panel stays: -1 here means that no hide event for it
  // exists after time 0.
  EXPECT_EQ(firstAfter(t, 0, "hide", {{"object", "CanvasHelp/Help"}}), -1);
  // The pin object outlives its pull by 1.5 s: 5.0 + 1.5 = 6.5.
  EXPECT_NEAR(tOf(t.first("destroy", {{"object", "PinParent1"}})), 6.5, kFrame);

  // The grass reaches the wall, which clears the level; the sheep jumps.
  double clear = tOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
  // The clear has to come after the pull at 5 s. This also rules out the -1 of a missing flag, so
  // the equalities below compare against a real time.
  ASSERT_GT(clear, 5.0);
  EXPECT_EQ(tOf(t.first("sound", {{"method", "OnGroundWood"}})), clear);
  EXPECT_EQ(tOf(t.first("show", {{"object", "GrassExplo"}})), clear);
  const json* jump = t.first("anim", {{"track", 4}, {"clip", "5-jumping sheep"}});
  ASSERT_TRUE(jump);
  EXPECT_EQ(tOf(jump), clear);
  EXPECT_EQ((*jump)["timescale"], 1.1);
  EXPECT_EQ(tOf(t.first("sound", {{"method", "OnPositive"}})), clear);
  // Level 1 reports its outcome 0.6 s after the clear flag, twice the 0.3 s that the probe levels'
  // clear sequence takes.
  EXPECT_NEAR(tOf(t.first("outcome", {{"result", "clear"}})), clear + 0.6, kFrame);
  double popup = tOf(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/LevelClearPopup"}}));
  // The next level's number is saved in the frame that shows the popup, so progress is already
  // stored while the popup is up.
  EXPECT_EQ(tOf(t.first("pref", {{"key", "LevelNo"}, {"value", 2}})), popup);
  EXPECT_EQ(t.result.outcome, "clear");
  EXPECT_EQ(t.result.levelNo, 2);
}

TEST(SheepLevel1, ATapBeforeTheSheepArrivesOnlyLocksTheTapsForASecond) {
  // Two taps before the arrival, half a second apart, and a third long after it. The 9 s leave
  // room for the third pull to play through to the clear.
  Traced t = traced(level("sheep", 1, 9, {{"PinParent1", 1.2}, {"PinParent1", 1.7}, {"PinParent1", 5.0}}));
  ASSERT_EQ(t.result.exitCode, 0) << t.result.error;
  // Without this the test would prove nothing: if the sheep arrived before 1.7 s, the second tap
  // would be an ordinary pull.
  ASSERT_GT(arrival(t), 1.7);
  std::vector<double> lock, open;
  for (auto& e : t.all("flag"))
    if (e["name"] == "cantap") (e["value"] == true ? open : lock).push_back(e["t"]);
  // 1.2 closes the lock, 1.7 finds it closed and does not prolong it, 5.0 pulls.
  ASSERT_GE(lock.size(), 2u);
  // The first tap closes the lock at 1.2 and it opens one second later, at 2.2. Had the tap at 1.7
  // prolonged it, it would open at 2.7, and had that tap closed it again, lock[1] would be 1.7 and
  // not 5.0.
  EXPECT_NEAR(lock[0], 1.2, 1e-9);
  EXPECT_NEAR(open[0], 2.2, 1e-9);
  EXPECT_NEAR(lock[1], 5.0, 1e-9);
  EXPECT_NEAR(tOf(t.first("sound", {{"method", "OnPullpin"}})), 5.0, 1e-9);
  EXPECT_NEAR(tOf(t.first("static", {{"class", "Level1"}, {"name", "ishelp"}, {"value", true}})), 5.0, 1e-9);
  // The two early taps play no pull sound, so three taps give one.
  EXPECT_EQ(t.count("sound", {{"method", "OnPullpin"}}), 1);
  EXPECT_EQ(t.result.outcome, "clear");
}

TEST(SheepLevel1, APullSoonAfterArrivalKeepsTheHelpAwayALaterOneLeavesThePanel) {
  // A run without taps measures the arrival first; the two runs below place their taps relative to
  // it. This relies on the same level giving the same arrival each time.
  Traced probe = traced(level("sheep", 1, 5));
  double arrived = arrival(probe);
  ASSERT_GT(arrived, 0);
  // The tap lands on a frame boundary shortly after the arrival.
  double soon = std::ceil((arrived + 0.2) * 60) / 60;
  // The tap is rounded up to a whole frame: an arrival at 2.01 gives 2.21 * 60 = 132.6, so frame
  // 133, about 2.217 s. That is still inside the 0.5 s the help waits, so neither the panel nor
  // the hand may appear.
  Traced early = traced(level("sheep", 1, 9, {{"PinParent1", soon}}));
  EXPECT_FALSE(early.first("show", {{"object", "CanvasHelp/Help"}}));
  EXPECT_FALSE(early.first("show", {{"object", "Hand"}}));
  EXPECT_EQ(early.result.outcome, "clear");

  // 1.5 s after the arrival the help has been up for about a second. The pull then takes the hand
  // away and leaves the panel.
  Traced late = traced(level("sheep", 1, 9, {{"PinParent1", arrived + 1.5}}));
  EXPECT_TRUE(late.first("show", {{"object", "CanvasHelp/Help"}}));
  EXPECT_NEAR(firstAfter(late, 0, "hide", {{"object", "Hand"}}), arrived + 1.5, kFrame);
  EXPECT_EQ(firstAfter(late, 0, "hide", {{"object", "CanvasHelp/Help"}}), -1);
}

TEST(SheepLevel1, TheCameraEasesAfterTheSheepAndTapsFollowIt) {
  // This test steps the session frame by frame instead of reading a trace, because it needs live
  // object positions between frames.
  app::Session s;
  app::RunOptions opt;
  opt.pack = "sheep";
  opt.level = 1;
  std::string err;
  ASSERT_TRUE(s.boot(opt, nullptr, err)) << err;
  GameObject* sheep = s.engine().findWithTag("Player");
  ASSERT_TRUE(sheep);
  ASSERT_TRUE(Camera::main());
  GameObject* cam = Camera::main()->gameObject();
  const float y0 = cam->position().y;
  // How far the camera trails its goal, which lies 0.94 to the right of the sheep. A positive gap
  // means the camera is still behind; zero means it has caught up.
  auto gap = [&] { return sheep->position().x + 0.94f - cam->position().x; };
  while (!Movepin::isclick && s.time() < 8) s.frame();
  // The loop above also gives up at 8 s, so this tells an arrival from a timeout.
  ASSERT_TRUE(Movepin::isclick);
  // It lags behind the running sheep, then closes in after it has stopped.
  float last = gap();
  EXPECT_GT(last, 0.1f);
  while (s.time() < 6.5) {
    s.frame();
    // The sheep stands still from here on, so the gap may only shrink. The tiny allowance absorbs
    // float rounding once the camera has almost settled.
    EXPECT_LE(gap(), last + 1e-6f);
    last = gap();
  }
  EXPECT_LT(std::abs(gap()), 0.01f);
  // The camera follows in x alone; its height must not move at all.
  EXPECT_FLOAT_EQ(cam->position().y, y0);
  // A tap on the screen where the pin's ring is drawn reaches the pin.
  GameObject* ring = s.engine().findPath("PinParent1/Bar/Handle");
  ASSERT_TRUE(ring);
  // The camera has moved by now, so its position is taken off before the conversion to canvas
  // coordinates. Using the bare world position would test the place where the ring stood before
  // the camera moved.
  Vec2 onScreen = ScreenFit::worldToCanvas(ring->position().xy() - cam->position().xy());
  GameObject* hit = hitTestCanvas(onScreen);
  ASSERT_TRUE(hit);
  // The ring is a grandchild of the pin, yet the hit must resolve to the pin's root object, the
  // name by which taps are addressed.
  EXPECT_EQ(hit->name, "PinParent1");
  app::RunResult res;
  s.finish(res);
}

// --- probe levels on a small fixture -----------------------------------------------

// A level script made only to exercise the base: `mode` picks the block its
// every-frame step runs once its pin has been pulled.
template <int N>
class Probe : public SheepLevel {
 public:
  // The probe declares a role for each of the ten characters, so a scene that uses it must hold an
  // active, tagged object for each, with a rig that has the clips. The content tests at the end
  // rely on this by breaking one of them at a time.
  Role sheep{this, Character::BigSheep, "sheep"};
  Role lamb{this, Character::SmallSheep, "lamb"};
  Role fox{this, Character::Fox, "fox"};
  Role lion{this, Character::Lion, "lion"};
  Role dog{this, Character::Dog, "dog"};
  Role man{this, Character::SnowMan, "man"};
  Role snake{this, Character::Snake, "snake"};
  Role plant{this, Character::Plant, "plant"};
  Role scrop{this, Character::Scrop, "scrop"};
  Role tiger{this, Character::Tiger, "tiger"};
  // Guards handed to the blocks below. The modes share them, which works because a probe keeps one
  // mode for its whole life.
  Once g1{this}, g2{this};
  std::string mode;
  ObjRef Target;
  // Raised by the pin's pull and not lowered again, so the blocks see a condition that stays true
  // frame after frame.
  bool go = false;
  int plantLandings = 0;

  // The template number becomes the script number, and that selects the rows of the animation
  // table `behave` uses for this probe.
  Probe() : SheepLevel(N) {}
  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override {
    go = true;
    // A prefix test, so "dead", "deadcovered" and "deadnoline" all set the failed flag here. They
    // differ in what everyFrame does next.
    if (mode.rfind("dead", 0) == 0) GameManager::isLevelFailed = true;
    if (mode == "clearnoline") GameManager::isLevelClear = true;
    bubbleAfter(pin, 0.8);
  }
  void react(Reaction what, const Contact& c, Component& source) override {
    if (what == Reaction::PinBase && c.otherTag() == "Plant") ++plantLandings;
  }
  // Runs the block that `mode` names. An empty mode picks none, and neither do "deadnoline" and
  // "clearnoline": there the flag set by the pull stays without any sequence behind it, which is
  // the state verify has to report.
  void everyFrame() override {
    if (mode == "goal" && go && !ended())
      goalWalk({.walker = &sheep, .to = Target.get(), .right = true, .speed = 1}, g1, g2);
    // The fox covers the 1.5 units from x 2.0 to the target at 0.5 at 1.5 units a second, so it
    // strikes one second after it sets out. One more second later `idle` puts it back to its
    // resting clip.
    if (mode == "strike" && go && fox.alive() && !cleared())
      threatWalk({.threat = &fox,
                  .to = Target.get(),
                  .right = false,
                  .speed = 1.5f,
                  .walkClip = {4, "angry Walk"},
                  .attackClip = {5, "attack"},
                  .victim = &sheep,
                  .sounds = {&SoundManager::OnFox},
                  .idle = [this] { behave(fox, 6, "ideal"); },
                  .idleDelay = 1},
                 g1, g2);
    if (mode == "threatdeath")
      threatDeath(g1, go, {.threat = &fox, .at = {1, 2, 0}, .sounds = {&SoundManager::OnFoxDeth}, .destroyAfter = 1});
    // Markers count from zero, so marker 1 is the lamb's second child, Mark2. The no-dead-level
    // line shows the first one, Mark.
    if (mode == "death") deathReaction(g1, go, {.victim = &lamb, .marker = 1});
    if (mode == "direct") directClear(g1, go);
    // In "deadcovered" the level starts its own fail sequence, in the same step and ahead of the
    // no-dead-level line, which must then stand back. In plain "dead" nothing else has begun, so
    // that line has to supply the ending with the lamb as victim.
    if (mode == "deadcovered") once(g1, go, [this] { failAfter(0.5); });
    if (mode == "dead" || mode == "deadcovered") noDeadLevel(go, &lamb);
  }
  // Makes `mode` and `Target` settable from the scene file. The other fields the fixture's Level
  // object sets, such as FailedAnim and Exp, come from describeCommon.
  static void describe(Describe<Probe>& d) {
    describeCommon(d);
    d.field("mode", &Probe::mode).field("Target", &Probe::Target);
  }
};

// Expands to one registration per number, so a scene can name the types "Probe1", "Probe2" and so
// on. kDogLv3 gets the name "ProbeDog"; probeOf must build the same names.
template <int... N>
bool registerProbes() {
  (Registry::add<Probe<N>>((N == kDogLv3 ? std::string("ProbeDog") : "Probe" + std::to_string(N)).c_str()), ...);
  return true;
}
// The constant exists for its initialiser, which registers the types during static initialisation,
// before any test loads a scene.
const bool kProbes = registerProbes<1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                    23, 24, 25, 26, 27, 28, 29, 30, kDogLv3>();

// One rig per character, holding every clip of its vocabulary on its tracks.
json rigFor(Character who) {
  json clips = json::object();
  for (const CastClip& c : clipVocabulary()) {
    if (c.who != who) continue;
    std::vector<int> t = c.tracks;
    std::sort(t.begin(), t.end());
    // A clip with a single track is written as a plain number and one with several as a sorted
    // array, so both forms go through the loader.
    clips[c.clip] = {{"duration", 1.0}, {"track", t.size() == 1 ? json(t[0]) : json(t)}};
  }
  // One bare bone and no slots: the rig has nothing to draw and serves only to give the clips a
  // name, a track and a length. castMember refers to it by this same name.
  return {{"kind", "rig"},
          {"name", std::string("Probe") + tagOf(who)},
          {"bones", json::array({{{"name", "root"}}})},
          {"slots", json::array()},
          {"clips", clips}};
}

// The order matters: the fixture appends the cast after its four fixed objects, so the big sheep
// is object 4 and the fox object 6, and their positions are set by those indices.
const Character kEveryone[] = {Character::BigSheep, Character::SmallSheep, Character::Fox,   Character::Lion,
                               Character::Dog,      Character::SnowMan,    Character::Snake, Character::Plant,
                               Character::Scrop,    Character::Tiger};

json castMember(Character who, float x) {
  // Both markers start inactive, so a reaction that activates one leaves a show event in the
  // trace.
  json marker = {{"name", "Mark"}, {"active", false}};
  json marker2 = {{"name", "Mark2"}, {"active", false}};
  return {{"name", tagOf(who)},
          {"tag", tagOf(who)},
          {"pos", {x, -2.5, 1}},
          {"components", json::array({{{"type", "SkeletonAnimation"}, {"rig", std::string("Probe") + tagOf(who)}}})},
          {"children", json::array({marker, marker2})}};
}

// The common content, the sheep pack's prefabs and sprites, probe rigs and
// one scene; `edit` may change any of it before it loads.
class SheepFixture {
 public:
  // `boot` false leaves the content on disk for a caller that boots it
  // itself (verify does).
  SheepFixture(const std::string& probe, const std::string& mode, std::function<void(json& scene)> edit = {},
               bool boot = true) {
    static int serial = 0;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for several fixtures within one process.
    dir_ = fs::temp_directory_path() / ("pinfold-sheep-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sheep" / "scenes");
    const fs::path src = fs::path(PINFOLD_SOURCE_DIR) / "content";
    fs::copy(src / "common", dir_ / "common", fs::copy_options::recursive);
    // Either directory may be absent from the pack, and copying a missing path would throw.
    for (const char* part : {"prefabs", "sprites"})
      if (fs::exists(src / "sheep" / part)) fs::copy(src / "sheep" / part, dir_ / "sheep" / part, fs::copy_options::recursive);
    for (Character c : kEveryone)
      std::ofstream(dir_ / "common" / "rigs" / (std::string("probe_") + tagOf(c) + ".json")) << rigFor(c).dump();
    json objects = json::array({
        {{"prefab", "SheepFrame"}},
        {{"name", "Level"},
         {"components",
          json::array({{{"type", probe},
                        {"mode", mode},
                        {"Target", "Target"},
                        {"FailedAnim", "SheepFrame/LevelFrame/Popups/FailedAnim"},
                        {"hartparticals", "SheepFrame/LevelFrame/Effects/StarParticals"},
                        {"Exp", "SheepFrame/LevelFrame/Effects/Exp"}}})}},
        {{"name", "Target"}, {"pos", {0.5, -2.5, 0}}},
        {{"prefab", "SheepPin"}, {"name", "PinParent1"}, {"pos", {0, 3, 0.5}}},
    });
    // The cast stands 0.45 apart, from -2.05 for the first to 2.0 for the tenth, before the sheep
    // and the fox get their own places.
    float x = -2.5f;
    for (Character c : kEveryone) objects.push_back(castMember(c, (x += 0.45f)));
    // The sheep starts left of the target, the fox right of it.
    objects[4]["pos"] = {-1.5, -2.5, 1};
    // With the target at 0.5, the sheep at -1.5 has 2 units to walk and the fox 1.5. The walking
    // times expected by the block tests follow from these distances.
    objects[6]["pos"] = {2.0, -2.5, 1};
    scene_ = {{"kind", "scene"}, {"index", 40}, {"name", "Probe"}, {"objects", objects}};
    // Runs after the defaults are in place and before the scene is written, so an edit can
    // override anything in it.
    if (edit) edit(scene_);
    std::ofstream(dir_ / "sheep" / "scenes" / "probe.json") << scene_.dump(1);
    // Rig names repeat from fixture to fixture while the directory changes, so rigs cached from an
    // earlier one must go before this content loads.
    Rig::clearCache();
    opt_.pack = "sheep";
    opt_.level = 40;
    opt_.trace = &trace_;
    content_ = app::loadContent(dir_.string(), error_);
    if (!boot) return;
    // Failed content loading skips the boot and leaves `ok_` false, with the reason in `error_`.
    // Tests of rejected content read exactly that.
    ok_ = content_ && session_.boot(opt_, content_, error_);
    if (ok_) session_.frame();  // the level has started
  }
  ~SheepFixture() {
    // A session that did not boot is not finished: this covers both rejected content and `boot`
    // false.
    if (ok_) {
      app::RunResult r;
      session_.finish(r);
    }
    Rig::clearCache();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const fs::path& dir() const { return dir_; }
  Engine& engine() { return session_.engine(); }
  SheepLevel* level() { return engine().findObjectOfType<SheepLevel>(); }
  // The probe of that type, where the scene holds several.
  SheepLevel* probe(const std::string& type) {
    for (SheepLevel* l : engine().findObjectsOfType<SheepLevel>())
      if (l->typeName() == type) return l;
    return nullptr;
  }
  // A failed assertion here returns from `tap` alone; it marks the test as failed, but the calling
  // test carries on.
  void tap(const std::string& name) { ASSERT_TRUE(session_.tap(name)); }
  void run(double seconds) {
    // The small margin in the loop keeps rounding in the summed frame times from adding one frame
    // too many.
    double end = session_.time() + seconds;
    while (session_.time() < end - 1e-9) session_.frame();
  }
  double time() const { return session_.time(); }
  // A snapshot: it parses what has been written so far, so events of later frames need another
  // call.
  Traced trace() {
    Traced t;
    t.text = trace_.str();
    pf::test::parseEvents(t);
    return t;
  }
  SkeletonAnimation* anim(Character who) {
    GameObject* o = engine().findWithTag(tagOf(who));
    return o ? o->getComponent<SkeletonAnimation>() : nullptr;
  }

 private:
  fs::path dir_;
  json scene_;
  std::ostringstream trace_;
  app::RunOptions opt_;
  std::shared_ptr<Content> content_;
  // Declared after the trace, the options and the content, so it is destroyed before them. The
  // options hold a pointer to `trace_`, which must outlive the session.
  app::Session session_;
  std::string error_;
  bool ok_ = false;
};

// --- the animation table -------------------------------------------------------------

struct AnimCase {
  Character who;
  int script;
  int track;
  bool loop;
  float scale;  // < 0: the call keeps the time scale it found
  int defaultLoop = -1;  // 0 or 1: the animation's own loop setting afterwards
};

// A clip of this character that may play on the given track. If there is none, its first clip in
// the vocabulary serves instead, so the callers get a real clip name for every character in the
// vocabulary.
const char* clipOn(Character who, int track) {
  for (const CastClip& c : clipVocabulary())
    if (c.who == who && std::find(c.tracks.begin(), c.tracks.end(), track) != c.tracks.end()) return c.clip;
  for (const CastClip& c : clipVocabulary())
    if (c.who == who) return c.clip;
  return "";
}

// Marks rows whose call must leave the time scale alone. Negative, so it cannot be confused with a
// scale from the table.
constexpr float K = -1;  // kept
using C = Character;

// Every row of the table, through its distinctive tracks and one other.
const std::vector<AnimCase> kAnimCases = {
    {C::BigSheep, 3, 4, true, 1.1f},   {C::BigSheep, 15, 3, true, 1.2f},  {C::BigSheep, 8, 10, true, 1},
    {C::BigSheep, 5, 0, true, 1},      {C::BigSheep, 9, 10, false, 1},    {C::BigSheep, 30, 4, true, 1.1f},
    {C::BigSheep, 16, 3, true, 1.2f},  {C::BigSheep, 11, 0, true, 1},     {C::BigSheep, 7, 10, false, 1.2f},
    {C::BigSheep, 7, 3, true, 1.2f},   {C::BigSheep, 7, 4, true, 1.1f},   {C::BigSheep, 7, 0, true, 1},
    {C::BigSheep, kDogLv3, 3, true, 1.7f}, {C::BigSheep, kDogLv3, 10, false, 1.3f},
    {C::BigSheep, kDogLv3, 2, true, 1}, {C::BigSheep, 1, 1, true, 0.8f},  {C::BigSheep, 1, 3, true, 1.2f},
    {C::BigSheep, 1, 4, true, 1.1f},   {C::BigSheep, 1, 10, true, 1},     {C::BigSheep, 1, 0, true, 1},
    {C::BigSheep, 2, 2, true, 0.5f},   {C::BigSheep, 2, 3, true, 1.3f},   {C::BigSheep, 2, 4, true, 1.1f},
    {C::BigSheep, 2, 0, true, 1},      {C::BigSheep, 4, 1, true, 0.8f},   {C::BigSheep, 4, 10, false, 1},
    {C::BigSheep, 4, 3, true, 1.2f},   {C::BigSheep, 4, 4, true, 1.1f},
    {C::SmallSheep, 4, 3, false, 3.5f}, {C::SmallSheep, 12, 2, true, 1.5f}, {C::SmallSheep, 30, 0, true, 1.2f},
    {C::SmallSheep, 6, 1, true, 1.2f}, {C::SmallSheep, 3, 3, true, 3.5f}, {C::SmallSheep, 3, 2, true, 1.5f},
    {C::SmallSheep, 3, 1, true, 1.2f}, {C::SmallSheep, kDogLv3, 3, false, 2.5f},
    {C::SmallSheep, kDogLv3, 2, true, 1.2f},
    {C::Fox, 4, 1, false, 1},          {C::Fox, 4, 5, false, 0.8f},       {C::Fox, 4, 6, true, 1},
    {C::Fox, 4, 4, true, 1},           {C::Fox, 10, 1, false, K},         {C::Fox, 10, 5, false, K},
    {C::Fox, 10, 6, true, K},          {C::Fox, 9, 5, false, K},          {C::Fox, 9, 1, true, K},
    {C::Fox, 23, 5, false, K},         {C::Fox, 23, 4, true, K},
    {C::Lion, 8, 3, false, 1.2f},      {C::Lion, 20, 2, true, 1.2f},      {C::Lion, 18, 5, true, 1.2f},
    {C::Lion, 10, 4, true, 1.2f},      {C::Lion, 22, 3, false, 1.2f},     {C::Lion, 22, 4, false, 1.6f},
    {C::Lion, 22, 5, true, 1.2f},
    {C::Dog, 16, 0, false, 1.7f},      {C::Dog, 25, 4, true, 1.7f},       {C::Dog, 19, 6, true, 1.7f},
    {C::Dog, kDogLv3, 0, false, 1.7f, 0}, {C::Dog, kDogLv3, 6, false, 1.7f, 1},
    {C::SnowMan, 11, 3, false, 1.5f},  {C::SnowMan, 12, 2, true, 1.5f},   {C::SnowMan, 11, 5, true, 1},
    {C::SnowMan, 21, 3, false, 1.5f},  {C::SnowMan, 21, 4, false, 1.2f},  {C::SnowMan, 21, 2, true, 1.5f},
    {C::SnowMan, 21, 5, true, 1.2f},
    {C::Snake, 17, 0, false, K},       {C::Snake, 19, 2, true, K},        {C::Snake, 21, 3, true, K},
    {C::Plant, 9, 1, false, 2.5f},     {C::Plant, 9, 0, true, 1},
    {C::Scrop, 24, 0, false, 1},       {C::Scrop, 24, 3, false, 1.5f},    {C::Scrop, 24, 1, true, 1},
    {C::Tiger, 29, 3, false, 1.5f},    {C::Tiger, 29, 4, false, 1},       {C::Tiger, 29, 1, true, 1},
};

std::string probeOf(int script) { return script == kDogLv3 ? "ProbeDog" : "Probe" + std::to_string(script); }

TEST(SheepAnimationTable, EveryRowThroughRealCalls) {
  std::vector<int> scripts;
  for (auto& c : kAnimCases)
    if (std::find(scripts.begin(), scripts.end(), c.script) == scripts.end()) scripts.push_back(c.script);
  // One scene holds a script of every level the table names; each finds the
  // same cast.
  SheepFixture f("Probe1", "", [&](json& scene) {
    // Script 1 is left out because the fixture's own Level object already is Probe1. The added
    // scripts get no mode, so they run no block of their own.
    for (int script : scripts)
      if (script != 1) scene["objects"].push_back({{"name", probeOf(script)}, {"components", {{{"type", probeOf(script)}}}}});
  });
  ASSERT_TRUE(f.ok()) << f.error();
  for (int script : scripts) {
    SCOPED_TRACE(probeOf(script));
    SheepLevel* lv = f.probe(probeOf(script));
    ASSERT_TRUE(lv);
    for (const AnimCase& c : kAnimCases) {
      if (c.script != script) continue;
      SCOPED_TRACE(std::string(nameOf(c.who)) + " track " + std::to_string(c.track));
      SkeletonAnimation* a = f.anim(c.who);
      ASSERT_TRUE(a);
      // A clip on another track, track 0 or, where the row itself uses 0, track 1. The call must
      // empty it, which the check for an empty clip name below confirms.
      a->setAnimation(c.track == 0 ? 1 : 0, clipOn(c.who, 0), true);  // something the call must clear
      // No row of the table has this value, so finding it afterwards proves that the call kept the
      // scale, and a listed scale proves that it was set.
      a->setTimeScale(0.37f);
      Role* r = lv->role(c.who);
      ASSERT_TRUE(r);
      // Starts from the opposite value, so the check below passes only if the call really writes
      // the role's loop setting.
      r->loop = !c.loop;
      lv->behave(*r, c.track, clipOn(c.who, c.track));
      EXPECT_EQ(a->currentClip(c.track), clipOn(c.who, c.track));
      EXPECT_EQ(a->currentClip(c.track == 0 ? 1 : 0), "");
      EXPECT_EQ(a->trackLoops(c.track), c.loop);
      EXPECT_EQ(r->loop, c.loop);
      EXPECT_FLOAT_EQ(a->timeScale, c.scale == K ? 0.37f : c.scale);
      // Only the two dog rows for kDogLv3 fill this in. They show that the animation's own loop
      // setting can differ from the track's: both tracks play once, but track 6 leaves the setting
      // true.
      if (c.defaultLoop >= 0) EXPECT_EQ(a->loop, c.defaultLoop == 1);
    }
  }
}

TEST(SheepAnimationTable, AClipOfTheWrongCaseLogsOneErrorAndKeepsTheCurrentClip) {
  SheepFixture f("Probe12", "");
  ASSERT_TRUE(f.ok()) << f.error();
  auto* lv = f.level();
  Role* sheep = lv->role(Character::BigSheep);
  lv->behave(*sheep, 3, "4-running sheep");
  f.run(kFrame);
  // The clip exists with a small j, so names are compared with case. The call must then change
  // nothing: no clip on track 4, and the run and its time scale stay on track 3.
  lv->behave(*sheep, 4, "5-Jumping sheep");
  f.run(kFrame);
  SkeletonAnimation* a = f.anim(Character::BigSheep);
  EXPECT_EQ(a->currentClip(3), "4-running sheep");
  EXPECT_EQ(a->currentClip(4), "");
  EXPECT_FLOAT_EQ(a->timeScale, 1.2f);
  Traced t = f.trace();
  int errors = 0;
  for (auto& e : t.all("log"))
    if (e["level"] == "error") {
      ++errors;
      std::string text = e["text"];
      // The message has to name both the object and the rejected clip, so that a typing error in a
      // level can be found from the log alone.
      EXPECT_NE(text.find("Player"), std::string::npos) << text;
      EXPECT_NE(text.find("\"5-Jumping sheep\""), std::string::npos) << text;
    }
  EXPECT_EQ(errors, 1);
}

// --- the blocks and endings ----------------------------------------------------------

TEST(SheepBlocks, GoalWalkRunsThenClearsOnArrivalWithTheFamilysClearSequence) {
  SheepFixture f("Probe20", "goal");
  ASSERT_TRUE(f.ok()) << f.error();
  f.run(0.5);
  f.tap("PinParent1");
  f.run(4);
  Traced t = f.trace();
  const json* run = t.first("anim", {{"object", "Player"}, {"track", 3}, {"clip", "4-running sheep"}});
  ASSERT_TRUE(run);
  // The expected clear is computed from the start of the run and not from the tap: 2 units at 1
  // unit a second is 2 s.
  double start = tOf(run);
  EXPECT_EQ(tOf(t.first("sound", {{"method", "PlayMixSheepClip"}})), start);
  // One "Walk Here..." per step of 1 unit a second over 2 units.
  int steps = 0;
  // The comparison adds 1 for each matching line: 2 s at 60 frames a second gives about 120.
  for (auto& e : t.all("log")) steps += e["text"] == "LevelWalk Here...";
  EXPECT_NEAR(steps, 120, 2);
  double clear = tOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
  EXPECT_NEAR(clear - start, 2.0, 2 * kFrame);
  // The walker may stop up to one step short of the target or past it, and a step is 1/60 of a
  // unit.
  EXPECT_NEAR(f.engine().findWithTag("Player")->position().x, 0.5, 1.0 / 60);
  // LevelClear: lamb bleat, jumps, hearts, positive, haptic, the frame's
  // glow, then the controller 0.3 s later.
  EXPECT_EQ(tOf(t.first("sound", {{"method", "PlaySmallSheepClip"}})), clear);
  EXPECT_EQ(tOf(t.first("anim", {{"object", "Player"}, {"clip", "5-jumping sheep"}})), clear);
  EXPECT_EQ(tOf(t.first("anim", {{"object", "SmallSheep"}, {"clip", "3-jumping happy"}})), clear);
  EXPECT_EQ(tOf(t.first("show", {{"object", "SheepFrame/LevelFrame/Effects/StarParticals"}})), clear);
  EXPECT_EQ(tOf(t.first("show", {{"object", "SheepFrame/LevelFrame/GameManager/ClearGlow"}})), clear);
  EXPECT_EQ(tOf(t.first("sound", {{"method", "OnPositive"}})), clear);
  EXPECT_NEAR(tOf(t.first("outcome", {{"result", "clear"}})), clear + 0.3, kFrame);
}

TEST(SheepBlocks, ThreatWalksStrikesAndTheFailSequenceKeepsItsRhythm) {
  SheepFixture f("Probe23", "strike");
  ASSERT_TRUE(f.ok()) << f.error();
  f.run(0.5);
  f.tap("PinParent1");
  f.run(6);
  Traced t = f.trace();
  double start = tOf(t.first("anim", {{"object", "Fox"}, {"clip", "angry Walk"}}));
  ASSERT_GT(start, 0);
  double strike = tOf(t.first("anim", {{"object", "Fox"}, {"track", 5}, {"clip", "attack"}}));
  // The distance over the speed, 1.5 units at 1.5 a second, so one second from setting out to the
  // strike.
  EXPECT_NEAR(strike - start, 1.5 / 1.5, 2 * kFrame);
  EXPECT_EQ(tOf(t.first("anim", {{"object", "Player"}, {"track", 10}, {"clip", "11-die"}})), strike);
  EXPECT_EQ(tOf(t.first("show", {{"object", "Player/Mark"}})), strike);
  EXPECT_EQ(tOf(t.first("sound", {{"method", "OnFox"}})), strike);
  EXPECT_NEAR(tOf(t.first("anim", {{"object", "Fox"}, {"clip", "ideal"}})), strike + 1, kFrame);
  EXPECT_NEAR(tOf(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}})), strike + 1, kFrame);
  EXPECT_NEAR(tOf(t.first("sound", {{"method", "OnLoseLevel"}})), strike + 1, kFrame);
  // The fail has two stages a second apart: the popup and the losing sound at strike + 1, then the
  // outcome at strike + 2.
  EXPECT_NEAR(tOf(t.first("outcome", {{"result", "fail"}})), strike + 2, 2 * kFrame);
  EXPECT_EQ(t.count("sound", {{"method", "OnLoseLevel"}}), 1);
}

TEST(SheepBlocks, ThreatDeathShowsTheExplosionWhereItHitAndTheThreatGoes) {
  SheepFixture f("Probe21", "threatdeath");
  ASSERT_TRUE(f.ok()) << f.error();
  f.run(0.5);
  f.tap("PinParent1");
  f.run(2.5);
  Traced t = f.trace();
  double at = tOf(t.first("show", {{"object", "SheepFrame/LevelFrame/Effects/Exp"}}));
  ASSERT_GT(at, 0);
  EXPECT_EQ(tOf(t.first("anim", {{"object", "Fox"}, {"track", 1}, {"clip", "FOX DIE"}})), at);
  EXPECT_EQ(tOf(t.first("show", {{"object", "Fox/Mark"}})), at);
  EXPECT_EQ(tOf(t.first("sound", {{"method", "OnFoxDeth"}})), at);
  EXPECT_NEAR(tOf(t.first("destroy", {{"object", "Fox"}})), at + 1, kFrame);
  EXPECT_NEAR(tOf(t.first("hide", {{"object", "SheepFrame/LevelFrame/Effects/Exp"}})), at + 1, kFrame);
  // The trace shows the destroy event; this confirms that the engine really no longer finds the
  // fox by its tag.
  EXPECT_FALSE(f.engine().findWithTag("Fox"));
}

TEST(SheepBlocks, DeathReactionAndDirectClearEachActOnce) {
  {
    SheepFixture f("Probe14", "death");
    ASSERT_TRUE(f.ok()) << f.error();
    f.run(0.5);
    f.tap("PinParent1");
    f.run(3);
    Traced t = f.trace();
    double at = tOf(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
    EXPECT_EQ(tOf(t.first("anim", {{"object", "SmallSheep"}, {"track", 3}, {"clip", "4-die"}})), at);
    EXPECT_EQ(tOf(t.first("show", {{"object", "SmallSheep/Mark2"}})), at);
    EXPECT_EQ(tOf(t.first("sound", {{"method", "PlaySmallSheepClip"}})), at);
    EXPECT_NEAR(tOf(t.first("outcome", {{"result", "fail"}})), at + 2, 2 * kFrame);
    // The pull's condition stays true and the block is called every frame for the rest of the run,
    // so a count of one shows that its guard holds.
    EXPECT_EQ(t.count("anim", {{"clip", "4-die"}}), 1);
  }
  {
    SheepFixture f("Probe13", "direct");
    ASSERT_TRUE(f.ok()) << f.error();
    f.run(0.5);
    f.tap("PinParent1");
    f.run(1);
    Traced t = f.trace();
    double at = tOf(t.first("flag", {{"name", "isLevelClear"}, {"value", true}}));
    EXPECT_NEAR(tOf(t.first("outcome", {{"result", "clear"}})), at + 0.3, kFrame);
    EXPECT_EQ(t.count("sound", {{"method", "OnPositive"}}), 1);
  }
}

TEST(SheepBlocks, PinRulesGetThePullAndTheirBubbleOnThePin) {
  SheepFixture f("Probe5", "");
  ASSERT_TRUE(f.ok()) << f.error();
  f.run(0.5);
  f.tap("PinParent1");
  f.run(2);
  Traced t = f.trace();
  double pull = tOf(t.first("sound", {{"method", "OnPullpin"}}));
  // The fixture has already run one frame before the 0.5 s, and the tap takes effect with a frame
  // of its own, hence two frames of tolerance.
  EXPECT_NEAR(pull, 0.5, 2 * kFrame);
  EXPECT_EQ(tOf(t.first("static", {{"class", "Movepin"}, {"name", "Istaponpin"}, {"value", true}})), pull);
  // The bubble must sound while the pin still exists: it comes at pull + 0.8, and the pin is
  // destroyed at pull + 1.5.
  EXPECT_NEAR(tOf(t.first("sound", {{"method", "OnBubble"}})), pull + 0.8, kFrame);
  EXPECT_NEAR(tOf(t.first("destroy", {{"object", "PinParent1"}})), pull + 1.5, kFrame);
}

TEST(SheepBlocks, ThePlantLandingOnItsPinBaseIsToldToTheLevel) {
  SheepFixture f("Probe9", "", [](json& s) {
    for (auto& o : s["objects"])
      if (o.value("tag", "") == "Plant") {
        // Lifts the plant above the base added below, at the same x, and gives it a body, so it
        // falls straight onto it.
        o["pos"] = {1.5, 0, 1};
        o["components"].push_back({{"type", "RigidBody2D"}});
        o["components"].push_back({{"type", "BoxCollider2D"}, {"size", {0.4, 0.4}}});
      }
    s["objects"].push_back({{"name", "PlantBase"},
                            {"pos", {1.5, -2, 0}},
                            {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {1, 0.2}}},
                                                        {{"type", "Basepin"}}})}});
  });
  ASSERT_TRUE(f.ok()) << f.error();
  // The landing counter belongs to the probe and not to SheepLevel, so the concrete type is
  // needed.
  auto* probe = dynamic_cast<Probe<9>*>(f.level());
  ASSERT_TRUE(probe);
  f.run(1.5);
  // The plant goes on resting on the base after it lands, yet the level must hear of the landing
  // once.
  EXPECT_EQ(probe->plantLandings, 1);
}

// --- no level is left dead -----------------------------------------------------------

TEST(SheepNoDeadLevel, AFailWithNoSequenceGetsTheVictimsDeathAndTheUsualRhythm) {
  SheepFixture f("Probe10", "dead");
  ASSERT_TRUE(f.ok()) << f.error();
  f.run(0.5);
  f.tap("PinParent1");
  f.run(3);
  Traced t = f.trace();
  double failed = tOf(t.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
  ASSERT_GT(failed, 0);
  double death = tOf(t.first("anim", {{"object", "SmallSheep"}, {"clip", "4-die"}}));
  // The flag is set by the pull and the death is supplied from everyFrame, so the two may lie one
  // frame apart.
  EXPECT_NEAR(death - failed, 0, kFrame);
  EXPECT_EQ(tOf(t.first("show", {{"object", "SmallSheep/Mark"}})), death);
  EXPECT_EQ(tOf(t.first("sound", {{"method", "PlaySmallSheepClip"}})), death);
  EXPECT_NEAR(tOf(t.first("show", {{"object", "SheepFrame/LevelFrame/Popups/FailedAnim"}})), death + 1, kFrame);
  EXPECT_NEAR(tOf(t.first("sound", {{"method", "OnLoseLevel"}})), death + 1, kFrame);
  EXPECT_NEAR(tOf(t.first("outcome", {{"result", "fail"}})), death + 2, 2 * kFrame);
  EXPECT_EQ(t.count("sound", {{"method", "OnLoseLevel"}}), 1);
}

TEST(SheepNoDeadLevel, ALevelThatRunsItsOwnFailSequenceIsLeftAlone) {
  SheepFixture f("Probe10", "deadcovered");
  ASSERT_TRUE(f.ok()) << f.error();
  f.run(0.5);
  f.tap("PinParent1");
  f.run(3);
  Traced t = f.trace();
  EXPECT_FALSE(t.first("anim", {{"clip", "4-die"}}));
  EXPECT_EQ(t.count("sound", {{"method", "OnLoseLevel"}}), 1);
  EXPECT_EQ(t.count("outcome"), 1);
}

TEST(SheepNoDeadLevel, VerifyCountsTheOrdersThatLeaveALevelWithoutAnEnding) {
  // Without its no-dead-level line the probe's pin leaves the level failed
  // with no ending; with it, the same pull fails the level properly. A pin
  // that sets the clear flag and nothing else leaves it cleared with no clear.
  struct Case {
    const char* mode;
    const char* outcome;
    bool dead, clearUnplayed;
    const char* says;
  } cases[] = {{"deadnoline", "none", true, false, "dead 2, clear flag unplayed 0"},
               {"dead", "fail", false, false, "dead 0, clear flag unplayed 0"},
               {"clearnoline", "none", false, true, "dead 0, clear flag unplayed 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Not booted: the fixture only writes the content, and verifyLevel loads and plays it from
    // that directory.
    SheepFixture f("Probe10", c.mode, {}, false);
    app::LevelReport r = app::verifyLevel("sheep", 40, f.dir().string());
    ASSERT_TRUE(r.error.empty()) << r.error;
    // The scene's single pin gives two results. Both end the same way, which is why the summary
    // lines above count 2 and not 1.
    ASSERT_EQ(r.results.size(), 2u);
    std::ostringstream line;
    app::printReport(r, line);
    for (auto& o : r.results) {
      EXPECT_EQ(o.outcome, c.outcome);
      EXPECT_EQ(o.dead, c.dead);
      EXPECT_EQ(o.clearUnplayed, c.clearUnplayed);
    }
    EXPECT_NE(line.str().find(c.says), std::string::npos) << line.str();
    // Comparing the search result with the expected flag checks both directions: the line must
    // appear for a dead level and must be missing otherwise.
    EXPECT_EQ(line.str().find("DEAD after PinParent1") != std::string::npos, c.dead) << line.str();
    EXPECT_EQ(line.str().find("CLEAR FLAG UNPLAYED after PinParent1") != std::string::npos, c.clearUnplayed)
        << line.str();
  }
}

// --- the content check ---------------------------------------------------------------

TEST(SheepContent, ALevelWithoutItsCharacterOrWithARigThatLacksATrackIsRejected) {
  {
    SheepFixture f("Probe22", "", [](json& s) {
      for (auto& o : s["objects"])
        if (o.value("tag", "") == "Lion") o["active"] = false;
    });
    EXPECT_FALSE(f.ok());
    EXPECT_NE(f.error().find("sheep/scenes/probe.json: Level: Probe22.lion: no active object tagged \"Lion\""),
              std::string::npos)
        << f.error();
  }
  {
    SheepFixture f("Probe22", "", [](json& s) {
      for (auto& o : s["objects"])
        if (o.value("tag", "") == "Fox") o["components"][0]["rig"] = "ProbeLion";
    });
    EXPECT_FALSE(f.ok());
    EXPECT_NE(f.error().find("Probe22.fox: the rig \"ProbeLion\" of \"Fox\" has no clip \"FOX DIE\""), std::string::npos)
        << f.error();
  }
}

TEST(SheepContent, TheBinaryRefusesLevelOneWithoutItsSheepInOneLine) {
  // Works on a complete copy of the real content, so the edit below leaves the source tree
  // untouched.
  fs::path dir = fs::temp_directory_path() / ("pinfold-sheep-bin-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  json scene = json::parse(std::ifstream(dir / "sheep/scenes/level01.json"));
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "Sheep") o["active"] = false;
  std::ofstream(dir / "sheep/scenes/level01.json") << scene.dump(1);
  // The dummy SDL drivers let the program start without a display or sound device. The order of
  // the redirections matters: the error stream first takes over the pipe, then the normal output
  // is dropped. The other way round, both would be lost.
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \"") + PINFOLD_BIN +
                    "\" run --pack sheep --level 1 --seconds 1 --content \"" + dir.string() + "\" 2>&1 >/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string err;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) err += buf;
  // The pipe is read to its end first. pclose then gives a wait status and not an exit code, so it
  // is unpacked below, with -1 standing for a process that did not exit normally.
  int rc = pclose(p);
  fs::remove_all(dir);
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 2) << err;
  EXPECT_NE(err.find("sheep/scenes/level01.json: Level: Level1.sheep: no active object tagged \"Player\""),
            std::string::npos)
      << err;
  // One newline means one line: the refusal must come without further messages around it.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
