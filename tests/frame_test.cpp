// The level frame, seen through the trace of real headless plays of level 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TraceHelpers.h"

using namespace pf;
using namespace pf::test;

namespace {

// A missing event yields -1, so a comparison with an expected time fails as a plain mismatch
// instead of reading through a null pointer. For example, a pin that is not destroyed gives -1
// against 2.0.
double t(const json* e) { return e ? (*e)["t"].get<double>() : -1; }

TEST(LevelFrame, LevelOneClearsAfterThePull) {
  Traced r = traced(level("heroes", 1, 8, {{"PinParent1", 0.5}}));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  EXPECT_EQ(r.result.outcome, "clear");
  EXPECT_EQ(r.count("outcome"), 1);

  const json* pull = r.first("sound", {{"method", "OnPullpin"}});
  ASSERT_TRUE(pull);
  // The sound carries the very time of the tap, so the pull must be handled at 0.5 s itself and
  // not a frame later.
  EXPECT_DOUBLE_EQ(t(pull), 0.5);
  EXPECT_TRUE(r.first("haptic", {{"kind", "soft"}}));
  EXPECT_DOUBLE_EQ(t(r.first("destroy", {{"object", "PinParent1"}})), 2.0);  // 1.5 s after the tap
  EXPECT_TRUE(r.first("static", {{"class", "Lv1"}, {"name", "pin1"}, {"value", true}}));
  EXPECT_TRUE(r.first("hide", {{"object", "CanvasHelp"}}));
  EXPECT_TRUE(r.first("hide", {{"object", "CanvasHelp/Hand"}}));

  const json* landed = r.first("static", {{"class", "Lv1"}, {"name", "LankoBase"}, {"value", true}});
  ASSERT_TRUE(landed);
  const json* clear = r.first("sound", {{"method", "OnPositive"}});  // LevelClear
  ASSERT_TRUE(clear);
  EXPECT_EQ(r.count("sound", {{"method", "OnPositive"}}), 1);
  EXPECT_TRUE(r.first("anim", {{"object", "Lanko"}, {"clip", "Happy"}, {"loop", true}, {"timescale", 1}}));
  // The outcome is announced 0.3 s after the clear sound. Should the outcome event be missing, t
  // gives -1 and the difference turns negative, which fails here.
  EXPECT_NEAR(t(r.first("outcome", {{"result", "clear"}})) - t(clear), 0.3, 1e-9);

  const json* popup = r.first("show", {{"object", "LevelFrame/Popups/LevelClearPopup"}});
  ASSERT_TRUE(popup);
  // The tolerance is half a frame at 60 frames a second, about 0.0083 s. 2.1 s is 126 such frames,
  // so showing the popup one frame early or late already fails.
  EXPECT_NEAR(t(popup) - t(clear), 2.1, 0.5 / 60);  // to the frame
  // The next level number is stored at the moment the popup shows, which the equal times below pin
  // down. Moving the write to an earlier or later frame breaks that equality.
  const json* levelNo = r.first("pref", {{"key", "LevelNo"}, {"value", 2}});
  ASSERT_TRUE(levelNo);
  EXPECT_DOUBLE_EQ(t(levelNo), t(popup));
  EXPECT_EQ(r.result.levelNo, 2);

  // Exactly one multiplier of 2 to 5 stays shown: the other three are hidden.
  int hidden = 0;
  // Each hide event adds one, so hiding the same multiplier twice would also raise the count.
  for (auto& e : r.all("hide")) {
    std::string o = e["object"];
    if (o.find("/MultiRW/") != std::string::npos) ++hidden;
  }
  EXPECT_EQ(hidden, 3);
}

TEST(LevelFrame, TapLockAndLateTaps) {
  // A second tap inside the lock changes nothing and does not prolong it.
  Traced r = traced(level("heroes", 1, 3, {{"PinParent1", 0.5}, {"PinParent1", 0.9}}));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  EXPECT_EQ(r.count("sound", {{"method", "OnPullpin"}}), 1);
  // The lock runs from the accepted tap at 0.5 to 1.5, one second. Had the tap at 0.9 restarted
  // it, the flag would come back at 1.9 instead.
  EXPECT_DOUBLE_EQ(t(r.first("flag", {{"name", "cantap"}, {"value", true}})), 1.5);

  // A tap on the bar pulls the pin like a tap on the pin.
  Traced bar = traced(level("heroes", 1, 8, {{"Bar", 0.5}}));
  ASSERT_EQ(bar.result.exitCode, 0) << bar.result.error;
  EXPECT_EQ(bar.result.outcome, "clear");
  EXPECT_EQ(bar.count("sound", {{"method", "OnPullpin"}}), 1);
}

TEST(LevelFrame, SameArgumentsSameTraceAndSeedsOnlyMoveRandomChoices) {
  // One options object serves every run in this test, and only its seed is changed later, so a
  // difference between traces can come from nothing else that is passed in.
  auto opt = level("heroes", 1, 6, {{"PinParent1", 0.5}});
  Traced a = traced(opt), b = traced(opt);
  EXPECT_EQ(a.text, b.text);
  // Another seed may pick other emoji and multipliers, nothing else.
  auto strip = [](const Traced& r) {
    std::string out;
    for (auto& e : r.events) {
      // Not every event names an object. The empty default lets such events pass the searches
      // below and stay in the compared text.
      std::string o = e.value("object", "");
      // Only show and hide events under these two paths are dropped. Any other event on the same
      // objects, such as an animation, is still compared, so a seed that moved it would be caught.
      if ((e["ev"] == "show" || e["ev"] == "hide") &&
          (o.find("/MultiRW/") != std::string::npos || o.find("HappyEmoji/") != std::string::npos))
        continue;
      out += e.dump() + "\n";
    }
    return out;
  };
  bool differs = false;
  for (uint64_t seed = 2; seed < 8; ++seed) {
    opt.seed = seed;
    Traced c = traced(opt);
    EXPECT_EQ(strip(a), strip(c)) << "seed " << seed;
    // The flag gathers over all six seeds because two seeds may happen to make the same choices.
    // One differing trace is enough to prove that the seed reaches them.
    differs = differs || c.text != a.text;
  }
  EXPECT_TRUE(differs);
}

TEST(LevelFrame, RetryReloadsAndHomeGoesHome) {
  Traced retry = traced(level("heroes", 1, 2, {{"LevelRetry", 0.5}}));
  ASSERT_EQ(retry.result.exitCode, 0);
  // The first load counts as one and the reload as the second.
  EXPECT_EQ(retry.count("scene", {{"index", 1}}), 2);
  Traced home = traced(level("heroes", 1, 2, {{"LevelHome", 0.5}}));
  ASSERT_EQ(home.result.exitCode, 0);
  // Having no ad ready is logged as an error but must not hold the player back: the Home scene
  // still loads.
  EXPECT_TRUE(home.first("log", {{"level", "error"}, {"text", "Interstitial ad is not ready yet."}}));
  EXPECT_TRUE(home.first("scene", {{"index", 0}, {"name", "Home"}}));
  // After the clear, the in-level retry refuses.
  Traced late = traced(level("heroes", 1, 6, {{"PinParent1", 0.5}, {"LevelRetry", 5}}));
  // The single load is the one that starts the play; an accepted retry would make it two, as in
  // the first run of this test.
  EXPECT_EQ(late.count("scene", {{"index", 1}}), 1);
}

TEST(LevelFrame, SkipNeedsANetwork) {
  auto opt = level("heroes", 1, 2, {{"SkipBtn", 0.5}});
  Traced on = traced(opt);
  EXPECT_TRUE(on.first("log", {{"text", "sk"}}));
  EXPECT_TRUE(on.first("log", {{"text", "VIDEO IS NOT READY"}}));
  EXPECT_TRUE(on.first("flag", {{"name", "isskipvideo"}, {"value", true}}));
  // The same options are played again with just the network switched off, so the missing log line
  // and flag are due to that alone.
  opt.network = false;
  Traced off = traced(opt);
  EXPECT_FALSE(off.first("log", {{"text", "sk"}}));
  EXPECT_FALSE(off.first("flag", {{"name", "isskipvideo"}, {"value", true}}));
}

// The command line's answers to bad input: one line on standard error, status 2.
struct BadInput {
  std::string args;
  // A part of the expected message, looked up anywhere in the error text.
  std::string says;
};

class CommandLine : public ::testing::TestWithParam<BadInput> {};

// Runs the built program through the shell and returns what it wrote to standard error, with the
// exit code in status. The shell splits args at spaces, so a value that contains one would arrive
// as two arguments.
std::string runBinary(const std::string& args, int& status) {
  // The order of the redirections matters. Standard error is first pointed at the pipe, then
  // standard output alone is sent away; the other way round both would end in /dev/null and the
  // returned text would be empty.
  std::string cmd = std::string(PINFOLD_BIN) + " " + args + " 2>&1 >/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  int rc = pclose(p);
  // A process ended by a signal has no exit code. It becomes -1, which can never equal the status
  // 2 the tests ask for.
  status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

TEST_P(CommandLine, RejectsBadInputWithOneLineAndStatus2) {
  int status = 0;
  std::string err = runBinary(GetParam().args, status);
  EXPECT_EQ(status, 2) << err;
  EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
  // Counting line breaks also demands that the one line is finished: a message without its final
  // break would count as 0.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(BadInput{"run --pack nosuch --level 1", "unknown pack \"nosuch\""},
                      BadInput{"run --pack heroes --level 99", "no scene with build index 99"},
                      BadInput{"run --pack heroes --level 1 --tap Nobody@1", "no active object named \"Nobody\""},
                      BadInput{"run --pack heroes --level 1 --tap PinParent1", "NAME@SECONDS"},
                      BadInput{"run --pack heroes --level 1 --tap PinParent1@soon", "NAME@SECONDS"},
                      BadInput{"run --pack heroes --level 1 --pref LevelNo", "KEY=VALUE"},
                      BadInput{"run --pack heroes --level 1 --seconds -1", "--seconds"},
                      BadInput{"run --pack heroes --level 1 --seconds abc", "--seconds"}));

// Broken content: each case names the file, the object path and the field.
struct BadContent {
  // Raw text and not parsed JSON, because one case has to put broken syntax into the file.
  std::string edit;  // replaces the marker in a small level
  std::string says;
};

class Content : public ::testing::TestWithParam<BadContent> {};

TEST_P(Content, BrokenContentIsNamedAndNothingRuns) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side apart. The random number does the
  // same for cases within one process; unseeded, it repeats from process to process and would not
  // be enough alone.
  fs::path dir = fs::temp_directory_path() / ("pinfold-content-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(std::rand()));
  // Everything else stays as the game has it, so the edited object is the only thing in the level
  // that can be refused.
  fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  std::string scene = R"({"kind": "scene", "index": 1, "name": "Broken", "objects": [
    {"prefab": "LevelFrame"}, MARK ]})";
  // The 4 is the length of MARK. The edit lands as the second entry of the objects list, after the
  // LevelFrame prefab.
  scene.replace(scene.find("MARK"), 4, GetParam().edit);
  {
    // The enclosing block closes the stream, and so flushes the scene to disk, before the program
    // is started on the folder.
    std::ofstream f(dir / "heroes/scenes/level01.json");
    f << scene;
  }
  int status = 0;
  std::string err = runBinary("run --pack heroes --level 1 --seconds 1 --content " + dir.string(), status);
  // The folder goes before the checks, since everything they need is already held in err and
  // status.
  fs::remove_all(dir);
  EXPECT_EQ(status, 2) << err;
  EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Content,
    ::testing::Values(
        BadContent{R"({"name": "X", "components": [{"type": "NoSuchThing"}]})",
                   "heroes/scenes/level01.json: X: components: unknown component \"NoSuchThing\""},
        BadContent{R"({"name": "X", "components": [{"type": "TapPin", "Sped": 3}]})",
                   "heroes/scenes/level01.json: X: TapPin.Sped: unknown field"},
        BadContent{R"({"name": "X", "components": [{"type": "Lv1", "FailedAnim": "Nowhere/Thing"}]})",
                   "heroes/scenes/level01.json: X: Lv1.FailedAnim: no object at \"Nowhere/Thing\""},
        BadContent{R"({"prefab": "NoSuchPrefab"})", "unknown prefab \"NoSuchPrefab\""},
        BadContent{R"({"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "Nope"}]})",
                   "X: SpriteRenderer.sprite: unknown sprite \"Nope\""},
        BadContent{R"({"name": "X", "components": [{"type": "TapPin", "Speed": "fast"}]})",
                   "X: TapPin.Speed: expected a number"},
        BadContent{R"({"name": "X", oops})", "level01.json: not valid JSON"}));

}  // namespace
