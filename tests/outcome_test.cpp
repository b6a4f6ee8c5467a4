// A level has one outcome: whichever of clear and fail reaches the level
// controller first decides it, and the other does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TraceHelpers.h"
#include "engine/Engine.h"
#include "game/flow/GameManager.h"

using namespace pf;
using namespace pf::test;

namespace {

// Ends the level twice, the way a level script with both a death reaction
// and a goal walk could.
struct BothEnds : Component {
  // The fixture's JSON sets this to "clear" or "fail". end() treats anything other than "clear" as
  // a fail.
  std::string first = "clear";
  void onStart() override {
    after(0.1, &BothEnds::firstEnd);
    // The second end comes 0.6 s after the first, as a separate delayed call, so the first has
    // already reached the controller by then.
    after(0.7, &BothEnds::secondEnd);
  }
  void end(const std::string& which) {
    auto* gm = GameManager::scene();
    if (which == "clear") gm->OnLevelClear();
    else gm->OnLevelFailed();
  }
  void firstEnd() { end(first); }
  void secondEnd() { end(first == "clear" ? "fail" : "clear"); }
  static void describe(Describe<BothEnds>& d) { d.field("first", &BothEnds::first); }
};
// Registers the type so that the scene JSON can name it as "BothEnds".
PF_COMPONENT(BothEnds);

std::string fixture(const std::string& first) {
  namespace fs = std::filesystem;
  // The outcome and the process id are both in the folder name, so the two tests, or two runs at
  // once, never share a folder.
  fs::path dir = fs::temp_directory_path() / ("pinfold-outcome-" + first + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  // Replaces level 1 in the copy, leaving the source content alone. The stream is a temporary, so
  // the file is flushed and closed when this statement ends, before the path is returned.
  std::ofstream(dir / "heroes/scenes/level01.json") << R"({"kind": "scene", "index": 1, "name": "Both", "objects": [
    {"prefab": "LevelFrame"},
    {"name": "Ends", "components": [{"type": "BothEnds", "first": ")" + first + R"("}]}]})";
  return dir.string();
}

TEST(Outcome, ClearFirstHoldsAndTheLaterFailDoesNothing) {
  auto opt = level("heroes", 1, 5);
  opt.contentDir = fixture("clear");
  Traced r = traced(opt);
  // Removed before the first ASSERT, which would return early and leave the folder behind.
  std::filesystem::remove_all(opt.contentDir);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  EXPECT_EQ(r.count("outcome"), 1);
  EXPECT_EQ(r.result.outcome, "clear");
  EXPECT_TRUE(r.first("show", {{"object", "LevelFrame/Popups/LevelClearPopup"}}));
  EXPECT_FALSE(r.first("show", {{"object", "LevelFrame/Popups/LevelFailedPopup"}}));
  EXPECT_FALSE(r.first("flag", {{"name", "isLevelFailed"}, {"value", true}}));
  // The clear moved the level number from 1 to 2. In the fail-first test below it has to stay at
  // 1.
  EXPECT_EQ(r.result.levelNo, 2);
}

TEST(Outcome, FailFirstHoldsAndTheLaterClearDoesNothing) {
  auto opt = level("heroes", 1, 5);
  opt.contentDir = fixture("fail");
  Traced r = traced(opt);
  std::filesystem::remove_all(opt.contentDir);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  EXPECT_EQ(r.count("outcome"), 1);
  EXPECT_EQ(r.result.outcome, "fail");
  EXPECT_TRUE(r.first("show", {{"object", "LevelFrame/Popups/LevelFailedPopup"}}));
  // A late clear must leave no side effects either, so its sound and haptic are checked as well as
  // its popup.
  EXPECT_FALSE(r.first("sound", {{"method", "onLevelClear"}}));
  EXPECT_FALSE(r.first("haptic", {{"kind", "success"}}));
  EXPECT_FALSE(r.first("show", {{"object", "LevelFrame/Popups/LevelClearPopup"}}));
  EXPECT_EQ(r.result.levelNo, 1);
}

}  // namespace
