// Verify plays the beginning that orders of pulls share once and goes on
// from it in forked copies of itself; what it finds must be what playing
// every order from the start finds, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/Runner.h"
#include "app/Verify.h"
#include "engine/Content.h"

namespace pf {
namespace {

// The orders verify counts, each played from the start: every order of the
// pins, settled then fast, less those that begin with pulls after which an
// earlier order was decided.
std::vector<app::OrderResult> playedAlone(const std::string& pack, int level, std::vector<std::string> pins,
                                          std::shared_ptr<Content> content) {
  std::vector<app::OrderResult> out;
  for (bool fast : {false, true}) {
    std::set<std::vector<std::string>> decided;
    std::sort(pins.begin(), pins.end());
    do {
      bool covered = false;
      for (size_t k = 1; k <= pins.size() && !covered; ++k)
        covered = decided.count(std::vector<std::string>(pins.begin(), pins.begin() + long(k))) > 0;
      if (covered) continue;
      app::OrderResult r = app::playOrder(pack, level, pins, fast, content);
      if (r.outcome != "none" && r.order.size() < pins.size()) decided.insert(r.order);
      out.push_back(std::move(r));
    } while (std::next_permutation(pins.begin(), pins.end()));
  }
  return out;
}

TEST(Verify, SharedBeginningsFindWhatPlayingEveryOrderAloneFinds) {
  std::string err;
  auto content = app::loadContent("", err);
  ASSERT_TRUE(content) << err;
  // Three pins, four with orders decided before their last pull, and the
  // sheep's first level, whose pin refuses until its sheep is in place.
  const std::pair<const char*, int> levels[] = {{"heroes", 2}, {"heroes", 12}, {"sheep", 1}};
  for (auto [pack, level] : levels) {
    SCOPED_TRACE(std::string(pack) + " level " + std::to_string(level));
    app::LevelReport rep = app::verifyLevel(pack, level, content);
    ASSERT_TRUE(rep.error.empty()) << rep.error;
    std::vector<app::OrderResult> alone = playedAlone(pack, level, rep.pins, content);
    ASSERT_EQ(rep.results.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
      const app::OrderResult &a = rep.results[i], &b = alone[i];
      SCOPED_TRACE("order " + std::to_string(i));
      EXPECT_EQ(a.order, b.order);
      EXPECT_EQ(a.at, b.at);
      EXPECT_EQ(a.fast, b.fast);
      EXPECT_EQ(a.outcome, b.outcome);
      EXPECT_EQ(a.time, b.time);
      EXPECT_EQ(a.statics, b.statics);
      EXPECT_EQ(a.hit, b.hit);
      EXPECT_EQ(a.dead, b.dead);
      EXPECT_EQ(a.clearUnplayed, b.clearUnplayed);
      EXPECT_EQ(a.clearThenFail, b.clearThenFail);
    }
  }
}

}  // namespace
}  // namespace pf
