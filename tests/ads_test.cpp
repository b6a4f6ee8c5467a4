// The simulated ads network: fill, latency in the engine's clock, delivery only
// from pump() on the calling thread, overlays and rewards, determinism.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/AdsSim.h"
#include "engine/Engine.h"
#include "engine/Trace.h"

using namespace pf;

namespace {

// Loads an ad of any format; `done` learns whether it filled. Full-screen ads
// that fill are kept in `keep` so the caller can show them.
struct Loader {
  // Ads reach the test only as a callback argument, so the loader holds a reference to each filled
  // one. session() goes back through this list in later frames to find ads it can still show.
  std::vector<std::shared_ptr<FullScreenAd>> keep;
  std::vector<std::shared_ptr<BannerView>> banners;

  // Hides the two ways of answering behind one `done(bool)`: a banner reports through a pair of
  // handlers on the view, a full-screen ad through a single callback that carries either the ad or
  // an error. The full-screen callback captures this loader, so the loader has to stay alive until
  // the sim has delivered its loads.
  void load(AdsSim& sim, AdFormat f, const std::string& unit, std::function<void(bool)> done) {
    // The `auto ad` parameter lets one lambda serve all three full-screen load calls, whose ads
    // have different types. Each of them converts to the base pointer kept in `keep`.
    auto full = [this, done](auto ad, const AdError* e) {
      EXPECT_EQ(ad == nullptr, e != nullptr) << "an ad or an error, never both";
      if (ad) keep.push_back(ad);
      done(ad != nullptr);
    };
    switch (f) {
      case AdFormat::Banner: {
        auto b = sim.createBanner(unit, AdSize::smartBanner(), AdPosition::Bottom);
        b->onLoaded = [done] { done(true); };
        b->onLoadFailed = [done](const AdError&) { done(false); };
        b->load(AdRequest());
        banners.push_back(b);
        break;
      }
      case AdFormat::Interstitial: sim.loadInterstitial(unit, AdRequest(), full); break;
      case AdFormat::Rewarded: sim.loadRewarded(unit, AdRequest(), full); break;
      case AdFormat::RewardedInterstitial: sim.loadRewardedInterstitial(unit, AdRequest(), full); break;
    }
  }
};

const AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                             AdFormat::RewardedInterstitial};

// A parse error is reported with EXPECT, so the test goes on with whatever config is left. Look
// for this failure first when a test with a mistyped setting also fails further down.
AdsConfig configOf(const std::string& text) {
  AdsConfig c;
  std::string err;
  EXPECT_TRUE(parseAdsConfig(text, c, &err)) << err;
  return c;
}

class AdsTest : public ::testing::Test {
 protected:
  // The game clock of each sim built by make(). Tests move time by assigning to it, and nothing is
  // delivered until the next pump(). Sims in the same test share it, so a second sim starts at
  // whatever time the first one reached.
  double t = 0;
  std::ostringstream trace;

  void SetUp() override { Trace::open(&trace); }
  // The trace sink is global while the stream belongs to this fixture, so it is detached before
  // the stream is destroyed. Otherwise the next traced event would write to a dead object.
  void TearDown() override { Trace::open(nullptr); }

  // The clock lambda reads `t` through the fixture rather than copying it, so a change to `t`
  // shows at once, even between pumps. The sim must therefore not outlive the fixture.
  std::unique_ptr<AdsSim> make(const AdsConfig& c, AdsSim::Viewer v = AdsSim::Viewer::Simulated) {
    return std::make_unique<AdsSim>(c, [this] { return t; }, v);
  }

  // Runs frames of 1/60 s up to `until`, pumping each one, like the headless runner.
  void runTo(AdsSim& sim, double until) {
    // When `t` is already at or past `until`, the loop does nothing and no pump happens. A test
    // that needs a delivery at the current time has to call pump() itself or ask for a later time.
    while (t < until) {
      t += 1.0 / 60;
      // Repeated additions of 1/60 drift a little, so the last frame snaps to exactly `until`.
      // From 0 to 0.5 that makes 30 frames, and a load due at 0.5 is certain to be due in the last
      // one. Without the small tolerance, a sum just under `until` would add an extra, almost
      // empty frame.
      if (t > until - 1e-9) t = until;
      sim.pump();
    }
  }

  // The "format event" pairs traced so far, and forgets them.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      // The trace may carry other kinds of event, and only those marked "ad" are kept. The order
      // is the order of writing, which the tests compare exactly.
      if (j["ev"] == "ad") out.push_back(j["format"].get<std::string>() + " " + j["event"].get<std::string>());
    }
    // Emptying the stream makes each call return only what happened since the previous one. Some
    // tests call events() and drop the result just to forget the load events.
    trace.str("");
    return out;
  }
};

using Events = std::vector<std::string>;

TEST_F(AdsTest, FillRateDecidesHowManyLoadsFill) {
  struct Case {
    std::string config;
    AdFormat format;
    // For a fill of 0.7 the expected count is 280 of 400 with a standard deviation of about 9, so
    // 250 to 310 leaves a little over three deviations on each side. The seeds in those rows are
    // fixed, so the outcome doesn't change from run to run. Fills of 0 and 1 must be exact.
    int minFilled, maxFilled;  // of 400 loads
  };
  const Case cases[] = {
      {"fill=0", AdFormat::Banner, 0, 0},
      {"fill=0", AdFormat::Rewarded, 0, 0},
      {"fill=1", AdFormat::Interstitial, 400, 400},
      {"fill=1", AdFormat::RewardedInterstitial, 400, 400},
      {"fill=0.7,seed=3", AdFormat::Rewarded, 250, 310},
      {"fill=0.7,seed=4", AdFormat::Banner, 250, 310},
      // A format's own fill beats the shared one, whichever comes first.
      {"banner.fill=0,fill=1", AdFormat::Banner, 0, 0},
      {"banner.fill=0,fill=1", AdFormat::Interstitial, 400, 400},
      {"fill=0,rewarded.fill=1", AdFormat::Rewarded, 400, 400},
      {"fill=0,rewardedinterstitial.fill=1", AdFormat::RewardedInterstitial, 400, 400},
      {"fill=1,interstitial.fill=0", AdFormat::Interstitial, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config + " " + adFormatName(c.format));
    // The clock is shared by all cases. Left at 1 by the previous case, it would make runTo(*sim,
    // 1) return without a single pump, and no load would be answered.
    t = 0;
    auto sim = make(configOf(c.config));
    Loader loader;
    int filled = 0, answered = 0;
    for (int i = 0; i < 400; ++i)
      loader.load(*sim, c.format, "unit", [&](bool ok) {
        // Answers are counted apart from fills, so a load that is silently dropped can't pass for
        // one that found no ad.
        ++answered;
        filled += ok;
      });
    // None of the cases sets a latency, so the default of 0.5 s applies and one second is enough
    // for every load to come due.
    runTo(*sim, 1);
    EXPECT_EQ(answered, 400);
    EXPECT_GE(filled, c.minFilled);
    EXPECT_LE(filled, c.maxFilled);
  }
}

TEST_F(AdsTest, LoadCompletesOnlyOnceTheGivenClockPassesItsLatency) {
  t = 100;  // the clock need not start at 0
  auto sim = make(configOf("latency=0.75"));
  bool done = false;
  sim->loadInterstitial("unit", AdRequest(), [&](auto ad, const AdError*) { done = ad != nullptr; });
  // However long the network thread has had in real time, the clock decides.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // The load was asked for at 100 with a latency of 0.75, so it is due at 100.75. The last of
  // these times is one millisecond short of that.
  for (double at : {100.0, 100.5, 100.749}) {
    t = at;
    sim->pump();
    EXPECT_FALSE(done) << "delivered at " << at;
  }
  // The due time itself counts as due. Both 100 and 0.75 are exact in binary, so this comparison
  // involves no rounding.
  t = 100.75;
  sim->pump();
  EXPECT_TRUE(done);
}

TEST_F(AdsTest, PumpWaitsForADueLoadTheNetworkThreadHasNotAnsweredYet) {
  AdsConfig c = configOf("latency=0");
  // This delay passes in real time, not on the test's clock. The clock stays at 0 and the loads
  // are due at once, so pump() has to block until the answers are in rather than leave them for a
  // later frame.
  c.workerDelay = 0.15;  // the network thread is slower than the clock
  auto sim = make(c);
  int delivered = 0;
  for (int i = 0; i < 3; ++i) sim->loadRewarded("unit", AdRequest(), [&](auto, const AdError*) { ++delivered; });
  sim->pump();
  EXPECT_EQ(delivered, 3) << "every due load comes out of the one pump";
  EXPECT_EQ(sim->pendingCount(), 0u);
}

TEST_F(AdsTest, EverythingArrivesFromPumpOnThePumpingThread) {
  // The pumping thread is not the test's own one, so "the calling thread" is
  // what is checked, not just "the first thread".
  std::vector<std::thread::id> seen;
  std::thread::id caller;
  int beforePump = 0;
  std::thread game([&] {
    caller = std::this_thread::get_id();
    AdsConfig c = configOf("latency=0.2,watch=full");
    // Shown at 0.5, a one second video ends at 1.5, well before the run stops at 3. Both the
    // reward and the close are then among the events counted below.
    c.rewardedSeconds = 1;
    auto sim = make(c);
    auto note = [&] { seen.push_back(std::this_thread::get_id()); };
    sim->initialize([&](const AdsInitStatus&) { note(); });
    auto banner = sim->createBanner("b", AdSize::smartBanner(), AdPosition::Bottom);
    banner->onLoaded = note;
    banner->onImpression = note;
    banner->onPaid = [&](const AdValue&) { note(); };
    banner->load(AdRequest());
    std::shared_ptr<RewardedAd> ad;
    sim->loadRewarded("r", AdRequest(), [&](auto a, const AdError*) {
      note();
      ad = a;
    });
    // The clock passes the 0.2 s latency and the network thread gets real time to answer, yet no
    // pump has run. An implementation that called back straight from its own thread would show up
    // in `beforePump`.
    t = 0.5;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    beforePump = int(seen.size());
    sim->pump();
    // Inside a lambda, ASSERT leaves only the lambda. If the ad is missing, the test body still
    // joins the thread and then fails on the number of calls seen.
    ASSERT_TRUE(ad);
    // These handlers can be set this late because they concern showing the ad, which hasn't
    // happened yet.
    ad->onOpened = note;
    ad->onClosed = note;
    ad->onImpression = note;
    ad->onPaid = [&](const AdValue&) { note(); };
    size_t beforeShow = seen.size();
    ad->show([&](const AdReward&) { note(); });
    EXPECT_EQ(seen.size(), beforeShow) << "show() itself delivers nothing";
    runTo(*sim, 3);
  });
  game.join();
  EXPECT_EQ(beforePump, 0) << "nothing may arrive before pump()";
  // init, banner loaded/impression/paid, rewarded loaded, opened, impression,
  // paid, reward, closed.
  ASSERT_EQ(seen.size(), 10u);
  // The list is filled on the game thread without a lock and examined only after join(), which
  // makes that thread's writes visible here.
  for (auto id : seen) EXPECT_EQ(id, caller);
}

TEST_F(AdsTest, HandlersRunAsEngineHooksAndTraceInGameTime) {
  // Like any other call into game code, so batched trace state is flushed
  // after each handler.
  Engine engine;
  int flushes = 0;
  // The engine runs these functions after each call into game code. The counter is still 0 inside
  // the handler and 1 after the pump, which pins both the order and the number of flushes.
  engine.afterHook.push_back([&] { ++flushes; });
  auto sim = make(configOf("latency=0"));
  int handled = 0;
  sim->loadRewarded("r", AdRequest(), [&](auto, const AdError*) {
    ++handled;
    EXPECT_EQ(flushes, 0) << "flushed after the handler, not before";
  });
  // Only the engine's time moves here, while the sim's own clock stays at 0. The 0.500 expected in
  // the trace line therefore has to come from the engine.
  engine.frame(0.5);
  sim->pump();
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(flushes, 1);
  EXPECT_NE(trace.str().find(R"({"t":0.500,"ev":"ad","format":"rewarded","event":"loaded"})"),
            std::string::npos)
      << trace.str();
}

TEST_F(AdsTest, AShownAdCannotBeShownAgain) {
  auto sim = make(configOf("latency=0"));
  std::shared_ptr<InterstitialAd> inter;
  std::shared_ptr<RewardedAd> rewarded;
  sim->loadInterstitial("i", AdRequest(), [&](auto a, const AdError*) { inter = a; });
  sim->loadRewarded("r", AdRequest(), [&](auto a, const AdError*) { rewarded = a; });
  sim->pump();
  ASSERT_TRUE(inter && rewarded);
  EXPECT_TRUE(inter->canShow());
  std::vector<AdErrorCode> failures;
  // Both ads append to the same list, so it records the order of the two failures as well as their
  // codes.
  inter->onOpenFailed = [&](const AdError& e) { failures.push_back(e.code); };
  rewarded->onOpenFailed = [&](const AdError& e) { failures.push_back(e.code); };

  inter->show();
  EXPECT_FALSE(inter->canShow());
  EXPECT_TRUE(sim->overlayShowing());
  rewarded->show(nullptr);  // one overlay at a time: this one fails to open
  EXPECT_TRUE(rewarded->canShow()) << "a show that failed to open leaves the ad showable";
  runTo(*sim, 6);           // the interstitial runs its countdown and closes
  EXPECT_FALSE(sim->overlayShowing());
  // The overlay is gone by now, so the only reason left to refuse is that this ad has been used.
  // The short run afterwards provides the pumps that deliver the failure.
  inter->show();
  runTo(*sim, 6.1);
  EXPECT_EQ(failures, (std::vector{AdErrorCode::AnotherAdShowing, AdErrorCode::AlreadyShown}));
  EXPECT_EQ(events(), (Events{"interstitial loaded", "rewarded loaded", "interstitial opened",
                              "interstitial impression", "interstitial paid", "rewarded open-failed",
                              "interstitial closed", "interstitial open-failed"}));
  EXPECT_FALSE(sim->overlayShowing());
}

TEST_F(AdsTest, ADestroyedAdDeliversNothingMore) {
  AdsConfig c = configOf("latency=0.5");
  c.rewardedSeconds = 3;
  auto sim = make(c);
  int calls = 0;
  auto count = [&] { ++calls; };

  // A banner destroyed while its load is out.
  auto banner = sim->createBanner("b", AdSize::smartBanner(), AdPosition::Top);
  banner->onLoaded = count;
  banner->onLoadFailed = [&](const AdError&) { ++calls; };
  banner->load(AdRequest());
  // The load is still waiting for its latency when the banner goes. It must end as neither loaded
  // nor failed, and must not stay in the pending count checked at the end.
  banner->destroy();

  // A rewarded video destroyed half-way: no reward, no close.
  std::shared_ptr<RewardedAd> ad;
  sim->loadRewarded("r", AdRequest(), [&](auto a, const AdError*) { ad = a; });
  runTo(*sim, 0.5);
  ASSERT_TRUE(ad);
  ad->onClosed = count;
  ad->onOpened = count;
  ad->show([&](const AdReward&) { ++calls; });
  // There is no pump between show() and destroy(), so even the opened event hasn't been delivered
  // yet. It has to be dropped along with the reward and the close.
  ad->destroy();
  EXPECT_FALSE(sim->overlayShowing()) << "its overlay goes with it";
  EXPECT_FALSE(ad->canShow());
  // The video would have ended 3 s after the show at 0.5, so running to 5 gives any leftover event
  // the chance to appear.
  runTo(*sim, 5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(events(), (Events{"rewarded loaded"}));
  EXPECT_TRUE(sim->banners().empty());
  EXPECT_EQ(sim->pendingCount(), 0u);
}

TEST_F(AdsTest, SimulatedViewerWatchesOrClosesRewardedVideos) {
  struct Case {
    std::string config;
    AdFormat format;
    // Seconds on the clock, which is also the time since the show, because each ad is loaded and
    // shown at 0.
    double closedAt;
    Events expected;
  };
  const Case cases[] = {
      {"watch=full", AdFormat::Rewarded, 15,
       {"rewarded opened", "rewarded impression", "rewarded paid", "rewarded reward", "rewarded closed"}},
      {"watch=close", AdFormat::Rewarded, 2,
       {"rewarded opened", "rewarded impression", "rewarded paid", "rewarded closed"}},
      {"watch=full", AdFormat::RewardedInterstitial, 15,
       {"rewardedinterstitial opened", "rewardedinterstitial impression", "rewardedinterstitial paid",
        "rewardedinterstitial reward", "rewardedinterstitial closed"}},
      {"watch=close", AdFormat::RewardedInterstitial, 2,
       {"rewardedinterstitial opened", "rewardedinterstitial impression", "rewardedinterstitial paid",
        "rewardedinterstitial closed"}},
      // Interstitials run their whole countdown whatever the setting.
      {"watch=close", AdFormat::Interstitial, 5,
       {"interstitial opened", "interstitial impression", "interstitial paid", "interstitial closed"}},
  };
  // Frame by frame, and with a clock that leaps past the whole video at once
  // (a stalled frame): the viewer's choice must not depend on the step.
  for (bool leap : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.config + " " + adFormatName(c.format) + (leap ? " leap" : ""));
      t = 0;
      auto sim = make(configOf("latency=0," + c.config));
      Loader loader;
      loader.load(*sim, c.format, "unit", [](bool) {});
      sim->pump();
      ASSERT_EQ(loader.keep.size(), 1u);
      // Forgets the load event, so that the comparison below starts with the opening.
      events();
      FullScreenAd* ad = loader.keep[0].get();
      int rewards = 0;
      double closedAt = -1;
      ad->onClosed = [&] { closedAt = t; };
      auto earn = [&](const AdReward& r) {
        ++rewards;
        EXPECT_FALSE(r.type.empty());
        EXPECT_GT(r.amount, 0);
      };
      // The two rewarded formats take a reward callback in show() and the interstitial takes
      // nothing, so the base pointer has to be cast back to its own type first.
      if (auto* r = dynamic_cast<RewardedAd*>(ad)) r->show(earn);
      if (auto* r = dynamic_cast<RewardedInterstitialAd*>(ad)) r->show(earn);
      if (auto* i = dynamic_cast<InterstitialAd*>(ad)) i->show();
      if (leap) {
        // 20 s is past the longest ad here, 15 s. One pump must then produce the whole sequence in
        // order, and a viewer who closes at 2 s must still earn nothing although the clock has
        // passed the end of the video.
        t = 20;
        sim->pump();
      } else {
        runTo(*sim, 20);
        // Delivered in the first frame at or after the viewer's close.
        EXPECT_GE(closedAt, c.closedAt);
        // The close can be late by at most one frame, plus a little for rounding: a viewer closing
        // at 2 s is seen before about 2.017.
        EXPECT_LT(closedAt, c.closedAt + 1.0 / 60 + 1e-9);
      }
      EXPECT_EQ(events(), c.expected);
      // The expected reward is read off the config text alone. The interstitial row therefore has
      // to say watch=close, since that format has no reward to give.
      EXPECT_EQ(rewards, c.config == "watch=full" ? 1 : 0);
      EXPECT_FALSE(sim->overlayShowing());
    }
}

TEST_F(AdsTest, PlayerClosesTheOverlayWithItsCloseButton) {
  auto sim = make(configOf("latency=0"), AdsSim::Viewer::Player);
  std::shared_ptr<InterstitialAd> inter;
  std::shared_ptr<RewardedAd> rewarded;
  sim->loadInterstitial("i", AdRequest(), [&](auto a, const AdError*) { inter = a; });
  sim->loadRewarded("r", AdRequest(), [&](auto a, const AdError*) { rewarded = a; });
  sim->pump();
  ASSERT_TRUE(inter && rewarded);
  events();

  inter->show();
  // No pump follows this change. overlay() works from the clock when asked: 5 s of countdown less
  // 1 s gives the 4 s expected below.
  t = 1;
  AdOverlay o = sim->overlay();
  EXPECT_EQ(o.kind, AdOverlayKind::Interstitial);
  EXPECT_DOUBLE_EQ(o.timeLeft, 4);
  EXPECT_FALSE(o.canClose);
  EXPECT_FALSE(sim->closeOverlay()) << "not skippable before 2 s";
  // A click counts even while the close button is still withheld, and it leaves the overlay open.
  EXPECT_TRUE(sim->clickOverlay());
  runTo(*sim, 30);
  EXPECT_TRUE(sim->overlayShowing()) << "a player's overlay stays until closed";
  EXPECT_TRUE(sim->overlay().canClose);
  EXPECT_TRUE(sim->closeOverlay());
  EXPECT_FALSE(sim->overlayShowing());

  // A rewarded video closed early pays nothing; the next one watched to the end does.
  int rewards = 0;
  // Shown at 30, so the refused close at 31 is 1 s into the video and the accepted one at 33 is 3
  // s in. Both are short of the 15 s that earn the reward.
  rewarded->show([&](const AdReward&) { ++rewards; });
  runTo(*sim, 31);
  EXPECT_FALSE(sim->closeOverlay()) << "its close button comes after 2 s";
  runTo(*sim, 33);
  EXPECT_TRUE(sim->closeOverlay());
  // closeOverlay() takes the overlay away at once, but the ad's handlers hear of it only from
  // pump(). Checking the rewards before this line would prove little.
  sim->pump();
  EXPECT_EQ(rewards, 0);

  std::shared_ptr<RewardedAd> second;
  sim->loadRewarded("r", AdRequest(), [&](auto a, const AdError*) { second = a; });
  sim->pump();
  ASSERT_TRUE(second);
  second->show([&](const AdReward&) { ++rewards; });
  // The second video starts at 33 and ends at 48, so at 48.5 the reward is in while the overlay
  // still waits for the player.
  runTo(*sim, 48.5);
  EXPECT_EQ(rewards, 1) << "earned when the video ends, before the player closes it";
  EXPECT_TRUE(sim->overlay().rewardEarned);
  EXPECT_TRUE(sim->closeOverlay());
  sim->pump();
  EXPECT_EQ(events(),
            (Events{"interstitial opened", "interstitial impression", "interstitial paid",
                    "interstitial clicked", "interstitial closed", "rewarded opened", "rewarded impression",
                    "rewarded paid", "rewarded closed", "rewarded loaded", "rewarded opened",
                    "rewarded impression", "rewarded paid", "rewarded reward", "rewarded closed"}));
}

TEST_F(AdsTest, BannerShowsHidesAndOpensItsLandingPage) {
  auto sim = make(configOf("latency=0.3"), AdsSim::Viewer::Player);
  auto banner = sim->createBanner("b", AdSize::smartBanner(), AdPosition::Bottom);
  std::vector<int64_t> paid;
  banner->onPaid = [&](const AdValue& v) {
    EXPECT_EQ(v.currencyCode, "USD");
    paid.push_back(v.valueMicros);
  };
  // Hidden before it loads, so the load completes normally but nothing is on screen to count as an
  // impression. banners() leaves it out too, as it lists only what is visible.
  banner->hide();
  banner->load(AdRequest().addKeyword("puzzle"));
  runTo(*sim, 1);
  EXPECT_EQ(events(), (Events{"banner loaded"})) << "a hidden banner records no impression";
  EXPECT_TRUE(sim->banners().empty());
  EXPECT_EQ(banner->responseInfo().keywords, std::vector<std::string>{"puzzle"});
  EXPECT_EQ(banner->responseInfo().unitId, "b");

  banner->show();
  banner->hide();
  banner->show();  // one impression per loaded ad
  runTo(*sim, 1.1);
  EXPECT_EQ(events(), (Events{"banner impression", "banner paid"}));
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_GT(paid[0], 0);

  // The banner is loaded and visible but sits at the bottom, so a click at the top hits nothing.
  // The same click succeeds once setPosition() has moved it.
  EXPECT_FALSE(sim->clickBanner(AdPosition::Top));
  banner->setPosition(AdPosition::Top);
  ASSERT_EQ(sim->banners().size(), 1u);
  EXPECT_EQ(sim->banners()[0].position, AdPosition::Top);
  EXPECT_TRUE(sim->banners()[0].size.fullWidth);
  EXPECT_TRUE(sim->clickBanner(AdPosition::Top));
  EXPECT_EQ(sim->overlay().kind, AdOverlayKind::Landing);
  // Unlike an interstitial, the landing page can be closed straight away: the clock hasn't moved
  // since the click.
  EXPECT_TRUE(sim->closeOverlay());
  sim->pump();
  EXPECT_EQ(events(), (Events{"banner clicked", "banner opened", "banner closed"}));

  // Due 0.3 s after 1.1, so the run to 2 covers it. The banner is still shown, and the impression
  // follows the load without another show().
  banner->load(AdRequest());  // a fresh ad is a fresh impression
  runTo(*sim, 2);
  EXPECT_EQ(events(), (Events{"banner loaded", "banner impression", "banner paid"}));
}

TEST_F(AdsTest, RefusedRequestsFailWithTheirOwnErrors) {
  auto sim = make(configOf("latency=0.5"));
  bool online = true;
  // The sim asks this function instead of being told of changes. `online` is true again before the
  // first pump, so the rewarded load below fails only if reachability is judged when the load is
  // asked for, not when it is delivered.
  sim->setReachable([&] { return online; });
  std::vector<std::pair<AdErrorCode, double>> errors;
  auto record = [&](auto ad, const AdError* e) {
    ASSERT_FALSE(ad);
    ASSERT_TRUE(e);
    EXPECT_NE(e->text().find("code " + std::to_string(int(e->code))), std::string::npos);
    errors.push_back({e->code, t});
  };
  sim->loadInterstitial("", AdRequest(), record);
  online = false;
  sim->loadRewarded("r", AdRequest(), record);
  auto banner = sim->createBanner("", AdSize::banner(), AdPosition::Bottom);
  banner->onLoadFailed = [&](const AdError& e) { errors.push_back({e.code, t}); };
  // This banner has an empty unit and is also offline. The expected InvalidRequest shows that the
  // unit is checked before the network.
  banner->load(AdRequest());
  online = true;
  bool filled = false;
  sim->loadRewardedInterstitial("ri", AdRequest(), [&](auto ad, const AdError*) { filled = ad != nullptr; });
  AdsConfig none = configOf("fill=0,latency=0.5");
  runTo(*sim, 1);
  EXPECT_TRUE(filled) << "back online, with a unit: the load fills";
  ASSERT_EQ(errors.size(), 3u);
  // Refused at once, without waiting for the network's latency.
  EXPECT_EQ(errors[0], std::make_pair(AdErrorCode::InvalidRequest, 1.0 / 60));
  // Exact comparison of the times works because `t` is 0 plus a single step of 1.0 / 60, the very
  // same value.
  EXPECT_EQ(errors[1], std::make_pair(AdErrorCode::NetworkError, 1.0 / 60));
  EXPECT_EQ(errors[2], std::make_pair(AdErrorCode::InvalidRequest, 1.0 / 60));

  auto empty = make(none);
  // Starts as a code the test doesn't expect, so a callback that never comes fails the check as
  // well.
  AdErrorCode code = AdErrorCode::Internal;
  empty->loadInterstitial("i", AdRequest(), [&](auto, const AdError* e) { code = e->code; });
  runTo(*empty, 2);
  EXPECT_EQ(code, AdErrorCode::NoFill);
}

TEST_F(AdsTest, DeliveryOrderIsDueTimeThenRequestOrder) {
  auto sim = make(configOf("latency=0.5"));
  std::vector<std::string> order;
  auto note = [&](std::string name) {
    // `name` is copied because the parameter is gone once note() returns, while `order` outlives
    // the pump and can be held by reference.
    return [&order, name](auto, const AdError*) { order.push_back(name); };
  };
  sim->loadRewarded("r", AdRequest(), note("first"));     // due 0.5
  sim->loadInterstitial("i", AdRequest(), note("tie"));   // due 0.5, asked later
  t = 0.1;
  sim->loadInterstitial("", AdRequest(), note("refused"));  // due 0.1
  t = 0.2;
  sim->loadRewardedInterstitial("ri", AdRequest(), note("late"));  // due 0.7
  // All four loads are due by now and come out of one pump, so their order is the sim's own choice
  // and not a result of when it was pumped.
  t = 1;
  sim->pump();
  EXPECT_EQ(order, (std::vector<std::string>{"refused", "first", "tie", "late"}));
}

// One scripted session: loads of every format with a half fill, a few shows.
std::string session(uint64_t seed, double workerDelay,
                    AdsSim::Delivery delivery = AdsSim::Delivery::NetworkThread) {
  std::ostringstream out;
  // Takes the global trace over from the fixture for the length of the session and leaves it
  // closed. After this, the fixture's events() sees nothing new.
  Trace::open(&out);
  double t = 0;
  // Each event's time shows in the trace, so a delivery a frame early or late differs.
  Trace::setClock([&] { return t; });
  AdsConfig c;
  std::string err;
  EXPECT_TRUE(parseAdsConfig("fill=0.5,latency=0.25,watch=full", c, &err)) << err;
  c.seed = seed;
  c.workerDelay = workerDelay;
  // With the default lengths, one ad would hold the overlay for most of the session. At one second
  // it spans two rounds of 30 frames, so several ads get their turn.
  c.rewardedSeconds = 1;
  c.interstitialSeconds = 1;
  AdsSim sim(c, [&] { return t; }, AdsSim::Viewer::Simulated, delivery);
  Loader loader;
  for (int round = 0; round < 12; ++round) {
    for (AdFormat f : kFormats) loader.load(sim, f, "unit", [](bool) {});
    for (int frame = 0; frame < 30; ++frame) {
      t += 1.0 / 60;
      sim.pump();
      // By this frame 21 steps have passed since the round's loads, or 0.35 s, so the 0.25 s
      // latency is over and the new ads are in `keep`. The overlay is checked again for each ad,
      // so once one opens the rest wait for a later round.
      if (frame == 20)
        for (auto& ad : loader.keep)
          if (ad->canShow() && !sim.overlayShowing()) {
            if (auto* i = dynamic_cast<InterstitialAd*>(ad.get())) i->show();
            if (auto* r = dynamic_cast<RewardedAd*>(ad.get())) r->show(nullptr);
          }
    }
  }
  // Two more seconds let the last loads arrive and an ad that is still open run to its end, so the
  // trace doesn't stop in the middle of one.
  for (int frame = 0; frame < 120; ++frame) {
    t += 1.0 / 60;
    sim.pump();
  }
  Trace::open(nullptr);
  // The clock lambda refers to a local variable, so it must be removed before the function
  // returns, just like the stream.
  Trace::setClock(nullptr);
  return out.str();
}

TEST_F(AdsTest, SameSeedGivesTheSameTrace) {
  std::string a = session(7, 0);
  // A slower network thread changes the threads' timing, not the trace.
  std::string b = session(7, 0.002);
  std::string other = session(8, 0);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  // Two traces could also match by containing very little. These checks make sure that the
  // compared session really had failed loads and rewards in it.
  EXPECT_NE(a.find("\"event\":\"load-failed\""), std::string::npos);
  EXPECT_NE(a.find("\"event\":\"reward\""), std::string::npos);
}

int threadsOfThisProcess() {
  int n = 0;
  // On Linux this directory has one entry for each thread of the process. Elsewhere it doesn't
  // exist and the iterator throws.
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST_F(AdsTest, PumpDeliveryStartsNoThreadAndAnswersAsTheNetworkThreadDoes) {
  // The browser build has no threads: pump() answers loads itself, and a
  // player there must see the very ads a desktop player with the same seed sees.
  int before = threadsOfThisProcess();
  {
    AdsSim sim(AdsConfig(), [] { return 0.0; }, AdsSim::Viewer::Simulated, AdsSim::Delivery::Pump);
    EXPECT_EQ(threadsOfThisProcess(), before);
  }
  for (uint64_t seed : {7u, 8u, 99u})
    EXPECT_EQ(session(seed, 0, AdsSim::Delivery::Pump), session(seed, 0)) << "seed " << seed;
}

TEST(AdsConfigTest, ParsesTheTextForm) {
  AdsConfig c;
  std::string err;
  // Besides the values, the text covers a space after a comma, capitals in a key and the largest
  // 64-bit seed, which would lose digits if it were read through a double.
  ASSERT_TRUE(parseAdsConfig(
      "fill=0.7, latency=1.5,watch=close,banner.fill=1,interstitial.fill=0,rewarded.fill=0.25,"
      "RewardedInterstitial.fill=0.5,seed=18446744073709551615",
      c, &err))
      << err;
  EXPECT_DOUBLE_EQ(c.fill, 0.7);
  EXPECT_DOUBLE_EQ(c.latency, 1.5);
  EXPECT_EQ(c.watch, AdsConfig::Watch::Close);
  EXPECT_EQ(c.seed, 18446744073709551615ull);
  EXPECT_DOUBLE_EQ(c.fillFor(AdFormat::Banner), 1);
  EXPECT_DOUBLE_EQ(c.fillFor(AdFormat::Interstitial), 0);
  EXPECT_DOUBLE_EQ(c.fillFor(AdFormat::Rewarded), 0.25);
  EXPECT_DOUBLE_EQ(c.fillFor(AdFormat::RewardedInterstitial), 0.5);

  AdsConfig d;
  // Empty text is valid and leaves the defaults in place. Other tests lean on these, such as the
  // 0.5 s latency in the fill test.
  ASSERT_TRUE(parseAdsConfig("", d, &err));
  EXPECT_DOUBLE_EQ(d.fillFor(AdFormat::Rewarded), 1.0);
  EXPECT_DOUBLE_EQ(d.latency, 0.5);
  EXPECT_EQ(d.watch, AdsConfig::Watch::Full);
}

TEST(AdsConfigTest, RejectsBadTextWithAClearErrorAndLeavesTheConfigAlone) {
  struct Case {
    // `error` is only a part of the expected message, so the wording around it can change freely.
    // The parts chosen name the setting and, in many rows, quote the rejected value.
    std::string text, error;
  };
  // The number rows cover input that a lenient parser would let through: trailing letters, nan and
  // inf, a minus sign on an unsigned seed, and a seed of twenty nines, which is above the 64-bit
  // maximum of 18446744073709551615.
  const Case cases[] = {
      {"colour=red", "ads setting 'colour' is unknown (known: fill, latency"},
      {"fill", "ads setting 'fill' has no value"},
      {"fill=", "ads setting 'fill' has no value"},
      {"fil=1", "'fil' is unknown"},
      {"fill=1.5", "'fill' must be a number from 0 to 1, not '1.5'"},
      {"fill=-0.1", "'fill' must be a number from 0 to 1"},
      {"interstitial.fill=most", "'interstitial.fill' must be a number from 0 to 1, not 'most'"},
      {"fill=0.5x", "'fill' must be a number from 0 to 1, not '0.5x'"},
      {"fill=nan", "'fill' must be a number from 0 to 1"},
      {"latency=-1", "'latency' must be a number of seconds, 0 or more, not '-1'"},
      {"latency=inf", "'latency' must be a number of seconds"},
      {"watch=half", "'watch' must be full or close, not 'half'"},
      {"seed=-3", "'seed' must be a whole number, 0 or more, not '-3'"},
      {"seed=1.5", "'seed' must be a whole number"},
      {"seed=99999999999999999999", "'seed' must be a whole number"},
      {"fill=1,fill=0", "'fill' is given twice"},
      {"fill=1,,latency=0", "empty ads setting"},
      {"fill=1,", "empty ads setting"},
      {"sound.fill=1", "'sound.fill' is unknown"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    AdsConfig c;
    std::string err;
    // A good setting before the bad one must not stick either.
    EXPECT_FALSE(parseAdsConfig("banner.fill=0.5," + k.text, c, &err));
    EXPECT_NE(err.find(k.error), std::string::npos) << err;
    EXPECT_FALSE(c.bannerFill.has_value()) << "a failed parse changes nothing";
    // The error pointer is optional, and a caller that passes null still gets the refusal.
    EXPECT_FALSE(parseAdsConfig(k.text, c, nullptr));
  }
}

TEST(AdsConfigTest, ParsesTheJsonFormWithTheSameKeys) {
  AdsConfig c;
  std::string err;
  auto ok = nlohmann::json::parse(
      R"({"fill":0.25,"latency":0,"watch":"close","rewarded.fill":1,"seed":42})");
  ASSERT_TRUE(parseAdsConfigJson(ok, c, &err)) << err;
  EXPECT_DOUBLE_EQ(c.fillFor(AdFormat::Banner), 0.25);
  EXPECT_DOUBLE_EQ(c.fillFor(AdFormat::Rewarded), 1);
  EXPECT_DOUBLE_EQ(c.latency, 0);
  EXPECT_EQ(c.watch, AdsConfig::Watch::Close);
  EXPECT_EQ(c.seed, 42u);

  struct Case {
    std::string json, error;
  };
  // JSON values have types, so the string "0.5" is refused as a fill although the text form would
  // accept those characters. The message quotes the value as JSON, which makes the quotation marks
  // visible.
  const Case bad[] = {
      {R"([1,2])", "must be a JSON object"},
      {R"({"speed":1})", "'speed' is unknown"},
      {R"({"fill":"0.5"})", "'fill' must be a number from 0 to 1, not \"0.5\""},
      {R"({"fill":2})", "'fill' must be a number from 0 to 1, not 2"},
      {R"({"latency":-0.5})", "'latency' must be a number of seconds"},
      {R"({"watch":true})", "'watch' must be \"full\" or \"close\""},
      {R"({"watch":"skip"})", "'watch' must be full or close, not 'skip'"},
      {R"({"seed":-1})", "'seed' must be a whole number"},
      {R"({"seed":2.5})", "'seed' must be a whole number"},
  };
  for (const Case& k : bad) {
    SCOPED_TRACE(k.json);
    AdsConfig d;
    std::string e;
    EXPECT_FALSE(parseAdsConfigJson(nlohmann::json::parse(k.json), d, &e));
    EXPECT_NE(e.find(k.error), std::string::npos) << e;
    // 1.0 is the default fill, so the refused values, including the 2 given for this very key,
    // must not have been stored.
    EXPECT_DOUBLE_EQ(d.fill, 1.0);
  }
}

}  // namespace
