// The game's ad manager on the simulated ads network, through real runs: the
// banner of every level start, the skip and multiplier videos with their
// reward hand-off, videos closed early or never ready, the interstitial on
// the way home, the music parked while a video plays, and reproducible runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameContent.h"
#include "app/Runner.h"
#include "engine/Ads.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/GameSettings.h"
#include "game/ads/Admob.h"
#include "game/ads/RVInter.h"
#include "game/flow/CoinMover.h"
#include "game/flow/GameManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace pf {
namespace {

using pf::test::TempDir;
using pf::test::loadFrameContent;
using pf::test::makeFrameContent;

constexpr double kFrame = 1.0 / 60.0;

// The game's content plus bare level frames at the build indices a skip or a
// payout moves to, whatever level scenes exist so far.
const std::set<int> kFrameLevels{2, 3, 30};

const fs::path& fixtureContent() {
  static TempDir dir{makeFrameContent("admob", kFrameLevels)};
  return dir.path;
}

std::shared_ptr<Content> content() {
  static std::shared_ptr<Content> c = loadFrameContent(fixtureContent());
  return c;
}

using Prefs = std::vector<std::pair<std::string, std::string>>;

app::RunOptions options(int level, const std::string& ads, Prefs prefs = {}) {
  app::RunOptions opt;
  opt.level = level;
  opt.ads = ads;
  opt.prefs = std::move(prefs);
  return opt;
}

// One booted game driven frame by frame, with its trace kept.
struct Game {
  app::Session s;
  std::ostringstream out;
  bool booted = false;

  explicit Game(app::RunOptions opt) {
    opt.trace = &out;
    std::string err;
    booted = s.boot(opt, content(), err);
    EXPECT_TRUE(booted) << err;
  }

  Engine& eng() { return s.engine(); }
  int pref(const char* k) { return eng().prefs().getInt(k); }
  GameManager* gm() { return GameManager::scene(); }
  AdsNetwork& ads() { return *eng().ads(); }

  void frame() { s.frame(); }
  // On the run's clock, which goes on while a full-screen ad holds the game.
  void run(double seconds) {
    double end = s.runTime() + seconds;
    while (s.runTime() < end - 1e-9) frame();
  }
  void runTo(double t) { run(t - s.runTime()); }
  bool until(const std::function<bool()>& cond, double seconds) {
    double end = s.runTime() + seconds;
    while (!cond()) {
      if (s.runTime() >= end) return false;
      frame();
    }
    return true;
  }
  // How long the game stood still under the ads, as the trace's resumes say.
  std::vector<double> adPauses() {
    std::vector<double> v;
    for (auto& e : events("resume", {{"reason", "ad"}})) v.push_back(e["seconds"].get<double>());
    return v;
  }
  // Taps in the next frame and runs that frame.
  void press(const std::string& name) {
    ASSERT_TRUE(s.tap(name)) << "no active " << name;
    frame();
  }
  void clearLevel1() {
    runTo(0.5);
    press("PinParent1");
    ASSERT_TRUE(until([&] { return eng().find("Continue") != nullptr; }, 8)) << "the clear popup never opened";
  }

  std::vector<json> events() {
    std::vector<json> v;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) v.push_back(json::parse(line));
    return v;
  }
  // Events of one kind, from game time `from` on, whose fields include `match`.
  std::vector<json> events(const std::string& ev, const json& match = json::object(), double from = -1) {
    std::vector<json> v;
    for (auto& e : events()) {
      if (e["ev"] != ev || e["t"].get<double>() < from - 1e-3) continue;
      bool ok = true;
      for (auto& [k, val] : match.items())
        if (!e.contains(k) || e[k] != val) ok = false;
      if (ok) v.push_back(e);
    }
    return v;
  }
  std::vector<json> logs(const std::string& text, double from = -1) { return events("log", {{"text", text}}, from); }
  double firstLog(const std::string& text, double from = -1) {
    auto v = logs(text, from);
    return v.empty() ? -1 : v.front()["t"].get<double>();
  }
  // The log lines that start with `prefix`.
  std::vector<std::string> logsStarting(const std::string& prefix) {
    std::vector<std::string> v;
    for (auto& e : events("log")) {
      std::string t = e["text"];
      if (t.rfind(prefix, 0) == 0) v.push_back(t);
    }
    return v;
  }
  std::vector<int> prefValues(const std::string& key, double from = -1) {
    std::vector<int> v;
    for (auto& e : events("pref", {{"key", key}}, from)) v.push_back(e["value"].get<int>());
    return v;
  }
};

std::vector<json> parseTrace(const std::string& text) {
  std::vector<json> v;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) v.push_back(json::parse(line));
  return v;
}

// --- banner ---------------------------------------------------------------------

TEST(Admob, EveryLevelStartReplacesTheBanner) {
  Game g(options(1, "fill=1,latency=0.5"));
  g.runTo(2);
  g.press("LevelRetry");
  g.runTo(4);
  g.press("LevelRetry");
  g.runTo(6);
  // One banner load per level start (the manager's own first request at
  // launch replaces the level's in the same frame): each one fills and is seen.
  auto loads = g.events("ad", {{"format", "banner"}, {"event", "loaded"}});
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_NEAR(loads[0]["t"].get<double>(), 0.5, kFrame + 1e-6);
  EXPECT_NEAR(loads[1]["t"].get<double>(), 2.5, 2 * kFrame + 1e-6);
  EXPECT_NEAR(loads[2]["t"].get<double>(), 4.5, 2 * kFrame + 1e-6);
  EXPECT_EQ(g.events("ad", {{"format", "banner"}, {"event", "impression"}}).size(), 3u);
  EXPECT_EQ(g.logsStarting("Banner view loaded an ad with response : ").size(), 3u);
  EXPECT_EQ(g.logs("Banner view recorded an impression.").size(), 3u);
  auto paid = g.events("ad", {{"format", "banner"}, {"event", "paid"}});
  ASSERT_EQ(paid.size(), 3u);
  std::string line = "Banner view paid " + std::to_string(paid[0]["value"].get<int64_t>()) + " USD.";
  EXPECT_EQ(g.logs(line).size(), 1u) << line;
  // The old banner went with its level: only the newest one is on screen.
  ASSERT_EQ(g.ads().banners().size(), 1u);
  EXPECT_EQ(g.ads().banners()[0].position, AdPosition::Bottom);
  EXPECT_TRUE(g.ads().banners()[0].size.fullWidth);
  // Hidden, shown again, and moved to the top edge.
  Admob::Instance()->HideShowBanner(true);
  EXPECT_TRUE(g.ads().banners().empty());
  Admob::Instance()->HideShowBanner(false);
  EXPECT_EQ(g.ads().banners().size(), 1u);
  Admob::Instance()->ChangeBannerPos(AdPosition::Top);
  ASSERT_EQ(g.ads().banners().size(), 1u);
  EXPECT_EQ(g.ads().banners()[0].position, AdPosition::Top);
}

TEST(Admob, ABannerThatFailsToLoadIsAskedForAgainHalfASecondLater) {
  Game g(options(1, "fill=1,banner.fill=0,latency=0.5"));
  g.runTo(3);
  auto failed = g.logsStarting("Banner view failed to load an ad with error : No fill (code 3)");
  auto fails = g.events("ad", {{"format", "banner"}, {"event", "load-failed"}});
  // Failures at 0.5, then every 0.5 s of waiting plus 0.5 s of latency.
  ASSERT_GE(fails.size(), 3u);
  EXPECT_EQ(failed.size(), fails.size());
  for (size_t i = 1; i < fails.size(); ++i)
    EXPECT_NEAR(fails[i]["t"].get<double>() - fails[i - 1]["t"].get<double>(), 1.0, 2 * kFrame + 1e-6) << i;
  EXPECT_TRUE(g.ads().banners().empty());
  // The other formats are unaffected.
  EXPECT_EQ(g.events("ad", {{"format", "rewarded"}, {"event", "loaded"}}).size(), 1u);
}

struct UnitCase {
  bool isTest;
  const char *banner, *interstitial, *rewarded, *rewardedInterstitial;
};

TEST(Admob, TestModeAsksForTheNetworksTestUnitsOnly) {
  const UnitCase cases[] = {
      {true, "test-banner", "test-interstitial", "test-rewarded", "test-rewarded-interstitial"},
      {false, "pinfold-banner-main", "pinfold-interstitial-main", "pinfold-rewarded-main",
       "pinfold-rewarded-interstitial-main"},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.isTest ? "test mode" : "live units");
    GameSettings::reset();
    GameSettings::get().isTest = c.isTest;
    Game g(options(1, "fill=1,latency=0.5"));
    g.runTo(2);
    auto unitOf = [&](const std::string& prefix) {
      auto lines = g.logsStarting(prefix);
      EXPECT_FALSE(lines.empty()) << prefix;
      return lines.empty() ? json() : json::parse(lines[0].substr(prefix.size()));
    };
    EXPECT_EQ(unitOf("Banner view loaded an ad with response : ")["AdUnitId"], c.banner);
    json inter = unitOf("Interstitial ad loaded with response : ");
    EXPECT_EQ(inter["AdUnitId"], c.interstitial);
    EXPECT_EQ(inter["Keywords"], json::array({GameSettings::get().keyword}));
    json rewarded = unitOf("Rewarded ad loaded with response : ");
    EXPECT_EQ(rewarded["AdUnitId"], c.rewarded);
    EXPECT_EQ(rewarded["Keywords"], json::array());
    ASSERT_EQ(g.ads().banners().size(), 1u);
    EXPECT_EQ(g.ads().banners()[0].unitId, c.banner);
    auto* holder = g.eng().createObject("RVInter")->addComponent<RVInter>();
    EXPECT_EQ(holder->adUnitId, c.rewardedInterstitial);
  }
  GameSettings::reset();
}

// --- the first loads ------------------------------------------------------------

TEST(Admob, LaunchInitialisesTheNetworkAndLoadsEachFormatOnItsSchedule) {
  app::RunOptions opt = options(1, "fill=1,latency=0.5");
  opt.seconds = 2;
  opt.contentDir = fixtureContent().string();
  std::ostringstream out;
  opt.trace = &out;
  app::RunResult r = app::runLevel(opt);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  std::vector<std::pair<double, std::string>> seen;
  for (auto& e : parseTrace(out.str())) {
    if (e["ev"] == "ad" && e["event"] == "initialized") seen.push_back({e["t"], "initialized"});
    if (e["ev"] == "log" && e["text"].get<std::string>().find("oading the") != std::string::npos)
      seen.push_back({e["t"], e["text"]});
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, "initialized");
  EXPECT_EQ(seen[1].second, "Loading the rewarded ad.");
  EXPECT_NEAR(seen[1].first, 0.2, kFrame + 1e-6);
  EXPECT_EQ(seen[2].second, "Loading the interstitial ad.");
  EXPECT_NEAR(seen[2].first, 1.0, kFrame + 1e-6);
}

// --- skip -----------------------------------------------------------------------

struct SkipCase {
  int level;
  int levelNoAfter;
  bool allClear;  // the all-clear panel instead of a scene load
};

TEST(Admob, SkipWithAVideoWatchedToTheEndMovesOn) {
  const SkipCase cases[] = {{1, 2, false}, {30, 1, true}};
  for (const SkipCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Game g(options(c.level, "fill=1,latency=0.5,watch=full",
                   {{"ABC", "1"}, {"LevelNo", std::to_string(c.level)}, {"Music", "1"}}));
    g.runTo(3);
    // A multiplier request can never be pending in a level being played; if
    // one were, the skip's video must not pay it.
    GameManager::isGetRVCoin = true;
    g.press("SkipBtn");
    EXPECT_FALSE(GameManager::isGetRVCoin);
    // The video holds the game from the tap's own frame on: its game time
    // stands still until the video closes.
    double tapped = g.s.time();
    EXPECT_NEAR(g.firstLog("sk"), tapped, 1e-3);
    EXPECT_EQ(g.events("ad", {{"format", "rewarded"}, {"event", "opened"}}).size(), 1u);
    EXPECT_EQ(g.logs("Rewarded ad full screen content opened.").size(), 1u);
    EXPECT_TRUE(g.ads().overlayShowing());
    // Taps do not reach the level while the video covers it.
    g.press("LevelRetry");
    EXPECT_EQ(g.eng().sceneIndex(), c.level);
    EXPECT_EQ(g.events("tap", {{"object", "LevelRetry"}}).back()["accepted"], false);

    ASSERT_TRUE(g.until([&] { return !g.events("ad", {{"event", "reward"}}).empty(); }, 16));
    g.run(0.1);
    EXPECT_EQ(g.pref("LevelNo"), c.levelNoAfter);
    EXPECT_FALSE(GameManager::isskipvideo);
    EXPECT_EQ(g.pref("Coins"), 0);
    EXPECT_EQ(g.pref("Adshow"), 0);
    if (c.allClear) {
      EXPECT_EQ(g.eng().sceneIndex(), c.level);
      ASSERT_NE(g.gm(), nullptr);
      EXPECT_TRUE(g.gm()->AllLevelClear->activeSelf());
    } else {
      EXPECT_EQ(g.eng().sceneIndex(), c.levelNoAfter);
      EXPECT_EQ(g.events("scene", {{"index", c.levelNoAfter}}).size(), 1u);
    }
    // The video closes after its reward, and a fresh one is loaded.
    EXPECT_EQ(g.logs("Rewarded ad full screen content closed.").size(), 1u);
    EXPECT_FALSE(g.ads().overlayShowing());
    double reward = g.events("ad", {{"event", "reward"}})[0]["t"];
    EXPECT_NEAR(reward, tapped, 1e-3);
    ASSERT_EQ(g.adPauses().size(), 1u);
    EXPECT_NEAR(g.adPauses()[0], 15, 2 * kFrame + 1e-6);
    EXPECT_EQ(g.logs("Loading the rewarded ad.", reward).size(), 1u);
    g.run(0.6);
    EXPECT_TRUE(Admob::Instance()->IsVideoAvailable());
  }
}

TEST(Admob, WithoutANetworkTheSkipDoesNothing) {
  app::RunOptions opt = options(1, "fill=1,latency=0.5");
  opt.network = false;
  Game g(opt);
  g.runTo(3);
  g.press("SkipBtn");
  g.run(1);
  EXPECT_TRUE(g.logs("sk").empty());
  EXPECT_FALSE(GameManager::isskipvideo);
  EXPECT_FALSE(g.ads().overlayShowing());
  EXPECT_EQ(g.pref("LevelNo"), 1);
  EXPECT_EQ(g.gm()->SkipBtn->getComponent<Image>()->spriteName(), "skipoff");
  // Nothing could be fetched either: every load was refused on the device.
  EXPECT_EQ(g.logsStarting("Rewarded ad failed to load an ad with error : Network error (code 2)").size(), 1u);
  EXPECT_TRUE(g.events("ad", {{"event", "loaded"}}).empty());
}

TEST(Admob, VideoNotReadyIsLoggedAndReloadedHalfASecondLater) {
  // Too early (the first video is still loading), and on a network that never fills.
  struct Case {
    const char* name;
    const char* ads;
    double tapAt;
    const char* loadError;  // what the reload's completion says, or null
  };
  const Case cases[] = {
      {"still loading", "fill=1,latency=0.5", 0.1, nullptr},
      {"no fill", "fill=0,latency=0.5", 3, "Rewarded ad failed to load an ad with error : No fill (code 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(options(1, c.ads, {{"Music", "1"}}));
    g.runTo(c.tapAt);
    g.press("SkipBtn");
    double tapped = g.s.time() - kFrame;
    EXPECT_NEAR(g.firstLog("VIDEO IS NOT READY"), tapped, 1e-3);
    g.run(1.5);
    // (The launch's own first load may fall in between.)
    double reload = g.firstLog("Loading the rewarded ad.", tapped + 0.3);
    EXPECT_NEAR(reload - tapped, 0.5, kFrame + 1e-6);
    if (c.loadError) {
      EXPECT_EQ(g.logsStarting(c.loadError).size(), 2u) << "the launch's load and the reload";
    }
    // Nothing shown, nothing paid, the music left alone, the request still pending.
    EXPECT_FALSE(g.ads().overlayShowing());
    EXPECT_EQ(g.pref("LevelNo"), 1);
    EXPECT_EQ(g.pref("Music"), 1);
    EXPECT_TRUE(g.prefValues("admusic").empty());
    EXPECT_TRUE(GameManager::isskipvideo);
    EXPECT_EQ(g.eng().sceneIndex(), 1);
  }
}

TEST(Admob, AVideoClosedEarlyPaysNothingAndCannotBeShownAgain) {
  Game g(options(1, "fill=1,latency=0.5,watch=close", {{"Music", "1"}}));
  g.runTo(3);
  g.press("SkipBtn");
  double tapped = g.s.time(), tappedRun = g.s.runTime() - kFrame;
  ASSERT_TRUE(g.until([&] { return !g.ads().overlayShowing(); }, 16));
  EXPECT_NEAR(g.s.runTime() - tappedRun, 2, 2 * kFrame + 1e-6) << "closed as soon as it may be";
  EXPECT_EQ(g.s.time(), tapped) << "the level stood still under the video";
  g.run(1);
  EXPECT_TRUE(g.events("ad", {{"event", "reward"}}).empty());
  EXPECT_EQ(g.logs("Rewarded ad full screen content closed.").size(), 1u);
  EXPECT_EQ(g.pref("LevelNo"), 1);
  // No reward, no failure: the music switch stays parked, no reload yet.
  EXPECT_EQ(g.pref("Music"), 0);
  EXPECT_EQ(g.pref("admusic"), 1);
  EXPECT_TRUE(g.logs("Loading the rewarded ad.", tapped).empty());
  EXPECT_FALSE(Admob::Instance()->IsVideoAvailable());

  // The next ask finds nothing showable.
  double again = g.s.time();
  g.press("SkipBtn");
  EXPECT_EQ(g.logs("VIDEO IS NOT READY", again).size(), 1u);
  EXPECT_FALSE(g.ads().overlayShowing());
  g.run(1);
  EXPECT_NEAR(g.firstLog("Loading the rewarded ad.", again) - again, 0.5, kFrame + 1e-6);
  EXPECT_EQ(g.pref("Music"), 0);

  // Back home: the ad manager's new copy puts the music back, once.
  double home = g.s.time();
  g.press("LevelHome");
  g.frame();
  EXPECT_EQ(g.eng().sceneIndex(), 0);
  EXPECT_EQ(g.pref("Music"), 1);
  EXPECT_EQ(g.pref("admusic"), 0);
  EXPECT_EQ(g.eng().findObjectsOfType<Admob>().size(), 1u);
  EXPECT_EQ(g.events("ad", {{"event", "initialized"}}).size(), 1u) << "the surviving manager is not started again";
  EXPECT_EQ(g.prefValues("Music", home), (std::vector<int>{1}));
}

TEST(Admob, AVideoThatFailsToShowClearsBothRequestsAndRestoresTheMusic) {
  Game g(options(1, "fill=1,latency=0.5", {{"Music", "1"}}));
  g.runTo(2);
  // An interstitial covers the screen, so the video cannot open.
  Admob* admob = Admob::Instance();
  ASSERT_NE(admob, nullptr);
  admob->ShowInterstitial();
  g.frame();
  ASSERT_TRUE(g.ads().overlayShowing());
  GameManager::isskipvideo = true;
  GameManager::isGetRVCoin = true;
  double asked = g.s.time();
  admob->ShowVideoReward();
  EXPECT_EQ(g.pref("Music"), 0) << "parked as the video was shown";
  g.frame();
  EXPECT_EQ(g.logsStarting("Rewarded ad failed to open full screen content with error : Another ad showing (code 5)")
                .size(),
            1u);
  EXPECT_FALSE(GameManager::isskipvideo);
  EXPECT_FALSE(GameManager::isGetRVCoin);
  EXPECT_EQ(g.pref("Music"), 1);
  EXPECT_EQ(g.pref("admusic"), 0);
  EXPECT_NEAR(g.firstLog("Loading the rewarded ad.", asked), asked, kFrame + 1e-3) << "reloaded at once";
  g.run(8);
  EXPECT_EQ(g.pref("LevelNo"), 1);
  EXPECT_TRUE(admob->IsVideoAvailable());
}

TEST(Admob, FailedPopupRetryPlaysTheVideoOverTheReloadedLevelAndPaysNothing) {
  Game g(options(1, "fill=1,latency=0.5,watch=full", {{"Music", "1"}}));
  g.runTo(2);
  // The level's fail sequence ends like this.
  GameManager::isLevelFailed = true;
  g.gm()->OnLevelFailed();
  g.frame();
  double pressed = g.s.time();
  g.press("FailedRetry");
  g.frame();
  EXPECT_EQ(g.events("scene", {{"index", 1}}, pressed).size(), 1u) << "reloaded at once";
  EXPECT_TRUE(g.ads().overlayShowing()) << "the video plays over the reloaded level";
  EXPECT_EQ(g.pref("Music"), 0);
  ASSERT_TRUE(g.until([&] { return !g.ads().overlayShowing(); }, 16));
  g.frame();
  EXPECT_EQ(g.events("ad", {{"event", "reward"}}).size(), 1u);
  // The reward is for nothing: no skip, no coins; the music comes back.
  EXPECT_EQ(g.pref("LevelNo"), 1);
  EXPECT_EQ(g.pref("Coins"), 0);
  EXPECT_EQ(g.eng().sceneIndex(), 1);
  EXPECT_EQ(g.pref("Music"), 1);
  EXPECT_EQ(g.events("scene", {{"index", 1}}, pressed).size(), 1u);
}

// --- multiplier video -----------------------------------------------------------

// Offers multiplier `m` on the open clear popup (the draw is random).
void offer(Game& g, int m) {
  GameManager* gm = g.gm();
  ASSERT_NE(gm, nullptr);
  GameObject* row = g.eng().find("MultiRW");
  ASSERT_NE(row, nullptr);
  for (size_t i = 0; i < row->childCount(); ++i) {
    GameObject* c = row->child(i);
    c->setActive(c->name == std::to_string(m));
    if (c->name == std::to_string(m)) gm->multiplierObj = ObjRef(c);
  }
  gm->rndM = m;
}

TEST(Admob, MultiplierVideoPaysTheMultipleOnceAndShowsNoInterstitial) {
  Game g(options(1, "fill=1,latency=0.5,watch=full", {{"Coins", "10"}, {"Adshow", "3"}, {"Music", "1"}}));
  g.clearLevel1();
  offer(g, 4);
  double pressed = g.s.time();
  g.press("VideoButton");
  EXPECT_TRUE(g.ads().overlayShowing());
  EXPECT_EQ(g.pref("admusic"), 1);
  EXPECT_EQ(g.pref("Music"), 0);
  std::vector<int> achieve;
  std::set<int> vals;
  ASSERT_TRUE(g.until(
      [&] {
        for (CoinMover* m : g.eng().findObjectsOfType<CoinMover>()) vals.insert(m->val);
        if (GameObject* t = g.eng().find("AchieveCoinText")) {
          int n = std::atoi(t->getComponent<Text>()->text.c_str());
          if (achieve.empty() || achieve.back() != n) achieve.push_back(n);
        }
        return g.eng().sceneIndex() == 2;
      },
      25));
  double reward = g.events("ad", {{"event", "reward"}}).at(0)["t"];
  EXPECT_NEAR(reward, pressed, 1e-3) << "the clear popup stood still under the video";
  ASSERT_EQ(g.adPauses().size(), 1u);
  EXPECT_NEAR(g.adPauses()[0], 15, 2 * kFrame + 1e-6);
  // The music came back with the reward; the coins came as 20 of 20.
  EXPECT_EQ(g.prefValues("Music", pressed), (std::vector<int>{0, 1}));
  EXPECT_EQ(g.pref("admusic"), 0);
  ASSERT_FALSE(achieve.empty());
  EXPECT_EQ(*std::find(achieve.begin(), achieve.end(), 400), 400) << "the popup shows 400 to come";
  EXPECT_EQ(achieve.back(), 0);
  EXPECT_EQ(vals, (std::set<int>{20}));
  EXPECT_EQ(g.events("pref", {{"key", "Coins"}}, reward).size(), 20u);
  EXPECT_EQ(g.pref("Coins"), 410);
  EXPECT_EQ(g.prefValues("Adshow"), (std::vector<int>{4})) << "raised once, by the reward";
  EXPECT_TRUE(g.logs("Showing interstitial ad.").empty());
  EXPECT_TRUE(g.logs("Interstitial ad is not ready yet.").empty());
  EXPECT_EQ(g.pref("LevelNo"), 2) << "the clear advanced it; the reward did not skip";
}

TEST(Admob, ASkipThatFoundNoVideoDoesNotRideAlongWithTheMultiplier) {
  // The skip asks before the first video has loaded; the clear's video then pays.
  Game g(options(1, "fill=1,latency=0.5,watch=full", {{"Coins", "0"}}));
  g.runTo(0.1);
  g.press("SkipBtn");
  ASSERT_EQ(g.logs("VIDEO IS NOT READY").size(), 1u);
  ASSERT_TRUE(GameManager::isskipvideo);
  g.clearLevel1();
  offer(g, 3);
  g.press("VideoButton");
  EXPECT_FALSE(GameManager::isskipvideo);
  ASSERT_TRUE(g.until([&] { return g.eng().sceneIndex() == 2; }, 25));
  EXPECT_EQ(g.pref("Coins"), 300);
  EXPECT_EQ(g.pref("LevelNo"), 2) << "paid, not skipped";
  EXPECT_EQ(g.events("scene", {{"index", 3}}).size(), 0u);
}

TEST(Admob, ALateRewardAfterContinueBeganThePayoutPaysNothingMore) {
  Game g(options(1, "fill=0", {{"Coins", "0"}}));
  g.clearLevel1();
  g.press("VideoButton");  // nothing ready: the request stays pending
  ASSERT_TRUE(GameManager::isGetRVCoin);
  g.press("Continue");
  // The network's reward for that request turns up now.
  Admob::Instance()->userEarnedRewardCallback(AdReward{"Reward", 10});
  EXPECT_FALSE(GameManager::isGetRVCoin);
  ASSERT_TRUE(g.until([&] { return g.eng().sceneIndex() == 2; }, 6));
  EXPECT_EQ(g.pref("Coins"), 100);
  EXPECT_EQ(g.pref("Adshow"), 1) << "counted once, by the plain payout";
}

// --- interstitial ---------------------------------------------------------------

TEST(Admob, HomeShowsTheInterstitialAndLoadsTheNextWhenItCloses) {
  Game g(options(1, "fill=1,latency=0.5"));
  g.runTo(2);
  double pressed = g.s.time();
  g.press("LevelHome");
  EXPECT_EQ(g.logs("Showing interstitial ad.", pressed).size(), 1u);
  g.frame();
  EXPECT_EQ(g.eng().sceneIndex(), 0);
  EXPECT_TRUE(g.ads().overlayShowing());
  EXPECT_EQ(g.ads().overlay().kind, AdOverlayKind::Interstitial);
  EXPECT_EQ(g.logs("Interstitial ad full screen content opened.").size(), 1u);
  EXPECT_EQ(g.logs("Interstitial ad recorded an impression.").size(), 1u);
  EXPECT_EQ(g.logsStarting("Interstitial ad paid ").size(), 1u);
  ASSERT_TRUE(g.until([&] { return !g.ads().overlayShowing(); }, 6));
  g.frame();
  double closed = g.firstLog("Interstitial ad full screen content closed.");
  EXPECT_NEAR(closed, pressed, 1e-3) << "the home screen waits under the interstitial";
  ASSERT_EQ(g.adPauses().size(), 1u);
  EXPECT_NEAR(g.adPauses()[0], 5, 2 * kFrame + 1e-6);
  EXPECT_NEAR(g.firstLog("Loading the interstitial ad.", closed), closed, 1e-3) << "reloaded at once";
  g.run(1);
  EXPECT_EQ(g.logsStarting("Interstitial ad loaded with response : ").size(), 2u);
}

TEST(Admob, InterstitialNotReadyIsLoggedAndAskedForAgainATenthLater) {
  Game g(options(1, "fill=1,interstitial.fill=0,latency=0.5"));
  g.runTo(2);
  EXPECT_EQ(g.logsStarting("interstitial ad failed to load an ad with error : No fill (code 3)").size(), 1u);
  double pressed = g.s.time();
  g.press("LevelHome");
  EXPECT_EQ(g.logs("Interstitial ad is not ready yet.").size(), 1u);
  g.run(1);
  EXPECT_EQ(g.eng().sceneIndex(), 0) << "home all the same";
  EXPECT_FALSE(g.ads().overlayShowing());
  EXPECT_NEAR(g.firstLog("Loading the interstitial ad.", pressed) - pressed, 0.1, kFrame + 1e-6);
  EXPECT_EQ(g.logsStarting("interstitial ad failed to load an ad with error : ").size(), 2u);
}

// --- music parking --------------------------------------------------------------

TEST(Admob, WithTheMusicOffAVideoLeavesTheParkedSwitchAlone) {
  Game g(options(1, "fill=1,latency=0.5,watch=full", {{"ads", "defaults-written"}, {"Music", "0"}}));
  g.runTo(3);
  g.press("SkipBtn");
  ASSERT_TRUE(g.ads().overlayShowing());
  ASSERT_TRUE(g.until([&] { return g.eng().sceneIndex() == 2; }, 16));
  EXPECT_TRUE(g.prefValues("admusic").empty());
  EXPECT_TRUE(g.prefValues("Music", 0.5).empty());
  EXPECT_EQ(g.pref("Music"), 0);
}

TEST(Admob, MusicSwitchedOffAfterARestoreStaysOffAtTheNextLaunch) {
  // An earlier video parked the music; this launch restores it once.
  Game g(options(1, "fill=1,latency=0.5", {{"ads", "defaults-written"}, {"Music", "0"}, {"admusic", "1"}}));
  EXPECT_EQ(g.pref("Music"), 1);
  EXPECT_EQ(g.pref("admusic"), 0);
  // The player switches the music off; coming home again keeps it off.
  g.eng().prefs().setInt("Music", 0);
  g.runTo(1);
  g.press("LevelHome");
  g.frame();
  ASSERT_EQ(g.eng().sceneIndex(), 0);
  EXPECT_EQ(g.pref("Music"), 0);
}

// --- the rewarded interstitial ----------------------------------------------------

TEST(Admob, RewardedInterstitialPaysThroughTheSameHandOffAndLoadsNothing) {
  Game g(options(1, "fill=1,latency=0.5,watch=full", {{"Music", "1"}}));
  auto* holder = g.eng().createObject("RVInter")->addComponent<RVInter>();
  holder->ShowRewardedInterstitialAd();  // empty: nothing happens
  EXPECT_FALSE(g.ads().overlayShowing());
  EXPECT_EQ(g.pref("Music"), 1);

  Ref<RVInter> keep(holder);
  g.ads().loadRewardedInterstitial(holder->adUnitId, AdRequest(),
                                   [keep](std::shared_ptr<RewardedInterstitialAd> ad, const AdError*) {
                                     if (RVInter* h = keep.get()) h->rewardedInterstitialAd = ad;
                                   });
  g.runTo(2);
  ASSERT_TRUE(holder->rewardedInterstitialAd);
  GameManager::isskipvideo = true;
  double shown = g.s.time();
  holder->ShowRewardedInterstitialAd();
  EXPECT_TRUE(g.ads().overlayShowing());
  EXPECT_EQ(g.pref("Music"), 0);
  EXPECT_EQ(g.pref("admusic"), 1);
  ASSERT_TRUE(g.until([&] { return g.eng().sceneIndex() == 2; }, 16));
  EXPECT_EQ(g.pref("LevelNo"), 2);
  EXPECT_EQ(g.pref("Music"), 1);
  EXPECT_TRUE(g.logs("Loading the rewarded ad.", shown).empty());
}

// --- reproducible runs ------------------------------------------------------------

TEST(Admob, TheSameSeedGivesTheSameTraceByteForByte) {
  auto run = [](const std::string& ads) {
    app::RunOptions opt = options(1, ads, {{"Music", "1"}});
    opt.contentDir = fixtureContent().string();
    opt.taps = {{"SkipBtn", 1}, {"SkipBtn", 4}, {"LevelRetry", 6}, {"SkipBtn", 9}};
    opt.seconds = 30;
    std::ostringstream out;
    opt.trace = &out;
    app::RunResult r = app::runLevel(opt);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    return out.str();
  };
  const std::string ads = "fill=0.5,latency=0.3,seed=7";
  std::string a = run(ads), b = run(ads);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("\"ad\""), std::string::npos);
  // The seed is what decides: another one fills other loads.
  EXPECT_NE(a, run("fill=0.5,latency=0.3,seed=8"));
}

}  // namespace
}  // namespace pf
