// Each family played through the way a player would: from a fresh store, the
// level the store says, won and paid out with Continue, then the next one, up
// to level 30, the all-clear panel and back to level 1 with the coins kept. Every level is a separate `pinfold run` on one stored
// preferences file; each level's clearing order is found by playing its
// orders of pulls as verify does, and replayed with the times it was pulled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "app/Verify.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "game/mechanics/Movepin.h"
#include "game/mechanics/TapPin.h"

namespace pf {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kLevels = 30;

std::vector<std::string> pinsOf(const std::string& pack, int level, std::shared_ptr<Content> content) {
  app::RunOptions opt;
  opt.pack = pack;
  opt.level = level;
  app::Session s;
  std::string err;
  if (!s.boot(opt, content, err)) return {};
  std::vector<std::string> names;
  for (TapPin* p : s.engine().findObjectsOfType<TapPin>()) names.push_back(p->gameObject()->name);
  for (Movepin* p : s.engine().findObjectsOfType<Movepin>()) names.push_back(p->gameObject()->name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The first order that clears, settled before fast as a player would try.
bool clearingOrder(const std::string& pack, int level, std::shared_ptr<Content> content, app::OrderResult& out) {
  std::vector<std::string> perm = pinsOf(pack, level, content);
  for (bool fast : {false, true}) {
    std::sort(perm.begin(), perm.end());
    do {
      app::OrderResult r = app::playOrder(pack, level, perm, fast, content);
      if (r.outcome == "clear") {
        out = r;
        return true;
      }
    } while (std::next_permutation(perm.begin(), perm.end()));
  }
  return false;
}

struct Played {
  int exit = -1;
  std::vector<json> events;
  const json* first(const std::string& ev, const std::string& key = "", const json& value = nullptr) const {
    for (auto& e : events)
      if (e["ev"] == ev && (key.empty() || (e.contains(key) && e[key] == value))) return &e;
    return nullptr;
  }
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

Played pinfoldRun(const std::string& pack, const std::string& args, const fs::path& trace) {
  Played r;
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + quoted(PINFOLD_BIN) +
                          " run --pack " + pack + " " + args + " --trace " + quoted(trace.string()) + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) r.events.push_back(json::parse(line));
  return r;
}

class FamilyPlayThrough : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pinfold-family-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_P(FamilyPlayThrough, FromAFreshStoreThroughAllThirtyLevelsAndBackToOneWithTheCoinsKept) {
  const std::string pack = GetParam();
  std::string err;
  auto content = app::loadContent("", err);
  ASSERT_TRUE(content) << err;
  const fs::path store = dir_ / "prefs.db";
  ASSERT_FALSE(fs::exists(store));

  int level = 1;  // what a fresh store's first run writes, checked below
  int coins = 0;
  int played = 0;
  for (int n = 1; n <= kLevels; ++n) {
    ASSERT_TRUE(content->hasScene(pack, level)) << pack << " has no level " << level;
    SCOPED_TRACE("level " + std::to_string(level));
    app::OrderResult order;
    ASSERT_TRUE(clearingOrder(pack, level, content, order)) << "no clearing order for level " << level;

    std::ostringstream args;
    // Just under each pull's frame time, so the run pulls in the same frame.
    args << std::fixed << std::setprecision(4);
    args << "--level " << level << " --prefs " << quoted(store.string());
    for (size_t i = 0; i < order.order.size(); ++i) args << " --tap " << order.order[i] << "@" << order.at[i] - 0.001;
    // The clear popup is up 1.8 s after the controller's clear; then the
    // plain payout: twenty coins, and the next level 1.5 s after the last.
    const double cont = order.time + 2.0;
    args << " --tap Continue@" << cont << " --seconds " << cont + 4.5;
    Played run = pinfoldRun(pack, args.str(), dir_ / ("level" + std::to_string(level) + ".jsonl"));
    ASSERT_EQ(run.exit, 0) << args.str();
    if (n == 1) {
      const json* first = run.first("pref", "key", "LevelNo");
      ASSERT_TRUE(first) << "a fresh store gets its first level number";
      EXPECT_EQ((*first)["value"], 1);
    }

    const json* outcome = run.first("outcome");
    ASSERT_TRUE(outcome);
    EXPECT_EQ((*outcome)["result"], "clear");
    EXPECT_EQ((*outcome)["level"], level);
    const json& end = run.events.back();
    ASSERT_EQ(end["ev"], "end");
    EXPECT_EQ(end["Coins"], coins + 100) << "a plain payout is 100 coins";
    coins = end["Coins"];
    const int next = end["LevelNo"];
    if (level < kLevels) {
      EXPECT_EQ(next, level + 1);
      if (content->hasScene(pack, level + 1))
        EXPECT_TRUE(run.first("scene", "index", level + 1)) << "the next level is loaded";
    } else {
      EXPECT_EQ(next, 1) << "after the last level the number goes back to 1";
      // The sheep levels wear the frame inside their own SheepFrame.
      const std::string panel = "LevelFrame/Popups/AllLevelClear";
      bool shown = false;
      for (const json& e : run.events)
        if (e["ev"] == "show") {
          const std::string o = e["object"];
          shown = shown || (o.size() >= panel.size() && o.compare(o.size() - panel.size(), panel.size(), panel) == 0);
        }
      EXPECT_TRUE(shown) << "the all-clear panel after the last level";
    }
    level = next;
    ++played;
  }
  EXPECT_EQ(played, kLevels);
  EXPECT_EQ(coins, 100 * kLevels);

  // Play again: level 1, with the balance kept.
  ASSERT_EQ(level, 1);
  Played again = pinfoldRun(pack, "--level 1 --prefs " + quoted(store.string()) + " --seconds 1", dir_ / "again.jsonl");
  ASSERT_EQ(again.exit, 0);
  ASSERT_FALSE(again.events.empty());
  EXPECT_EQ(again.events.back()["Coins"], 100 * kLevels);
  EXPECT_EQ(again.events.back()["LevelNo"], 1);
}

INSTANTIATE_TEST_SUITE_P(Packs, FamilyPlayThrough, ::testing::Values("heroes", "sheep"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pf
