// What moves on the way out of a level, measured as a player sees it:
// through the drawn objects' screen rectangles (what `pinfold shot --boxes`
// writes), frame by frame. The clear and failed popups swell in and settle; each of
// the payout's twenty coins flies from the reward along an arc into the
// balance, for the plain payout and for the video one, whose coins wait
// until its ad has been closed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TraceHelpers.h"
#include "app/Platform.h"
#include "app/Runner.h"
#include "engine/Ads.h"
#include "engine/Content.h"
#include "engine/Engine.h"

namespace pf {
namespace {

using nlohmann::json;
constexpr int kW = 540, kH = 960;
const std::string kPanel = "LevelFrame/Popups/LevelClearPopup/ClearPanel";
const std::string kCoin = kPanel + "/CoinRow/SpawnedCoinParent/Coin";

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
};

std::vector<Box> boxesOf(const json& frame, const std::string& path) {
  std::vector<Box> out;
  for (auto& b : frame["boxes"])
    if (b["path"] == path) out.push_back({b["x"], b["y"], b["width"], b["height"]});
  return out;
}

json measure() {
  std::string err;
  json j = app::frameBoxes(kW, kH, err);
  EXPECT_TRUE(err.empty()) << err;
  return j;
}

float dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

// Level 1 cleared by its one pin, as a player does it; true once the clear
// popup is up.
bool clearLevelOne(app::Session& s, bool playerClosesAds) {
  app::RunOptions opt;
  opt.level = 1;
  opt.playerClosesAds = playerClosesAds;
  std::string err;
  if (!s.boot(opt, test::builtInContent(), err)) {
    ADD_FAILURE() << err;
    return false;
  }
  while (s.time() < 0.5) s.frame();
  if (!s.tap("PinParent1")) return false;
  for (int i = 0; i < 600 && !s.engine().find("Continue"); ++i) s.frame();
  return s.engine().find("Continue") != nullptr;
}

// Either popup of a level's end, reached as a player reaches it: level 1
// cleared by its pin, level 3 lost by pulling the pin under the bomb.
struct PopupCase {
  const char* name;
  int level;
  const char* pin;
  const char* button;  // on the popup, found once it is up
  std::string panel;
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class PopupMotion : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupMotion, SwellsPastItsSizeAndSettles) {
  const PopupCase& c = GetParam();
  app::Session s;
  app::RunOptions opt;
  opt.level = c.level;
  std::string err;
  ASSERT_TRUE(s.boot(opt, test::builtInContent(), err)) << err;
  while (s.time() < 0.5) s.frame();
  ASSERT_TRUE(s.tap(c.pin));
  for (int i = 0; i < 600 && !s.engine().find(c.button); ++i) s.frame();
  ASSERT_NE(s.engine().find(c.button), nullptr) << "the popup never came up";
  std::vector<float> widths;
  for (int f = 0; f < 36; ++f) {
    auto panel = boxesOf(measure(), c.panel);
    ASSERT_EQ(panel.size(), 1u) << "frame " << f;
    widths.push_back(panel[0].w);
    s.frame();
  }
  float settled = widths.back();
  // The panel is drawn at its full width once it has settled...
  EXPECT_NEAR(settled, 900.f / 1080 * kW, 5);
  for (size_t i = widths.size() - 6; i < widths.size(); ++i) EXPECT_NEAR(widths[i], settled, 0.5f) << i;
  // ...comes in clearly smaller, grows frame after frame to a little past
  // that, then comes back to it.
  EXPECT_LT(widths[0], settled * 0.75f);
  size_t peak = 0;
  for (size_t i = 1; i < widths.size(); ++i)
    if (widths[i] > widths[peak]) peak = i;
  EXPECT_GT(widths[peak], settled * 1.02f);
  for (size_t i = 1; i <= peak; ++i) EXPECT_GT(widths[i], widths[i - 1]) << "frame " << i;
  EXPECT_GE(peak, 4u) << "a swell over its first frames, not a jump";
}

INSTANTIATE_TEST_SUITE_P(
    Motion, PopupMotion,
    ::testing::Values(PopupCase{"Clear", 1, "PinParent1", "Continue", kPanel},
                      PopupCase{"Failed", 3, "PinParent1", "FailedRetry", "LevelFrame/Popups/LevelFailedPopup/FailedPanel"}),
    [](const ::testing::TestParamInfo<PopupCase>& i) { return std::string(i.param.name); });

// The flights of the coins drawn every other frame: each box is matched to
// the flight nearest its last place (coins leave five frames apart, further
// apart than two frames' steps).
struct Flight {
  std::vector<Box> seen;
};

void track(std::vector<Flight>& flights, std::vector<size_t>& open, const std::vector<Box>& coins) {
  std::vector<size_t> next;
  std::vector<bool> used(flights.size(), false);
  for (const Box& c : coins) {
    size_t best = size_t(-1);
    float bestD = 60;
    for (size_t i : open) {
      const Box& last = flights[i].seen.back();
      float d = dist(c.cx(), c.cy(), last.cx(), last.cy());
      if (!used[i] && d < bestD) {
        bestD = d;
        best = i;
      }
    }
    if (best == size_t(-1)) {
      flights.push_back({{c}});
      used.push_back(true);
      best = flights.size() - 1;
    }
    used[best] = true;
    flights[best].seen.push_back(c);
    next.push_back(best);
  }
  open = next;
}

// Every coin is first drawn at the reward's coin, last at the balance's,
// travels at least 150 px between them and bows off the straight line.
void expectTwentyFlights(app::Session& s) {
  json settled = measure();
  auto reward = boxesOf(settled, kPanel + "/CoinSpawnTarget");
  auto balance = boxesOf(settled, kPanel + "/CoinRow/SpawnedCoinParent");
  ASSERT_EQ(reward.size(), 1u);
  ASSERT_EQ(balance.size(), 1u);
  std::vector<Flight> flights;
  std::vector<size_t> open;
  for (int f = 0; f < 150; f += 2) {
    s.frame();
    s.frame();
    track(flights, open, boxesOf(measure(), kCoin));
  }
  ASSERT_EQ(flights.size(), 20u);
  for (size_t i = 0; i < flights.size(); ++i) {
    const auto& seen = flights[i].seen;
    ASSERT_GE(seen.size(), 5u) << "coin " << i << " was hardly seen flying";
    const Box &a = seen.front(), &b = seen.back();
    EXPECT_LT(dist(a.cx(), a.cy(), reward[0].cx(), reward[0].cy()), 60) << "coin " << i << " starts off the reward";
    EXPECT_LT(dist(b.cx(), b.cy(), balance[0].cx(), balance[0].cy()), 60) << "coin " << i << " ends off the balance";
    EXPECT_GE(dist(a.cx(), a.cy(), b.cx(), b.cy()), 150) << "coin " << i;
    float bow = 0, lx = b.cx() - a.cx(), ly = b.cy() - a.cy(), len = std::hypot(lx, ly);
    for (const Box& p : seen) bow = std::max(bow, std::abs((p.cx() - a.cx()) * ly - (p.cy() - a.cy()) * lx) / len);
    EXPECT_GT(bow, 20) << "coin " << i << " flew a straight line";
  }
}

TEST(Motion, PlainPayoutCoinsFlyFromTheRewardIntoTheBalance) {
  app::Session s;
  ASSERT_TRUE(clearLevelOne(s, false));
  for (int f = 0; f < 30; ++f) s.frame();
  ASSERT_TRUE(s.tap("Continue"));
  expectTwentyFlights(s);
}

TEST(Motion, VideoPayoutCoinsFlyOnceItsAdIsClosed) {
  app::Session s;
  ASSERT_TRUE(clearLevelOne(s, true));
  for (int f = 0; f < 30; ++f) s.frame();
  ASSERT_TRUE(s.tap("VideoButton"));
  AdsNetwork* ads = s.engine().ads();
  ASSERT_NE(ads, nullptr);
  s.frame();
  ASSERT_NE(ads->overlay().kind, AdOverlayKind::None) << "the video did not show";
  // Watched to its end: the reward is paid while the ad is still up, and no
  // coin flies under it.
  for (int f = 0; f < 60 * 17 && !ads->overlay().rewardEarned; ++f) s.frame();
  ASSERT_TRUE(ads->overlay().rewardEarned);
  for (int f = 0; f < 60; ++f) {
    s.frame();
    if (f % 10 == 9) {
      EXPECT_TRUE(boxesOf(measure(), kCoin).empty()) << "a coin flies under the ad";
    }
  }
  EXPECT_EQ(s.engine().prefs().getInt("Coins"), 0);
  ASSERT_TRUE(ads->closeOverlay());
  expectTwentyFlights(s);
  EXPECT_GE(s.engine().prefs().getInt("Coins"), 200);
}

}  // namespace
}  // namespace pf
