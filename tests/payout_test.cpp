// The clear popup's coin payout: twenty coins flying into the stored
// balance, the multiplier video, the no-connection alert, the interstitial
// pacing over consecutive levels and the wrap after the last level.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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
#include "engine/SqlitePrefs.h"
#include "engine/UI.h"
#include "game/flow/ButtonPulse.h"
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

// The game's content with hero level 1 as it ships, and bare level frames at
// the build indices these tests move through, so the payout can load a next
// level (and reach the last one) whatever level scenes exist so far.
const std::set<int> kFrameLevels{2, 3, 4, 5, 30};

const fs::path& fixtureContent() {
  static TempDir dir{makeFrameContent("payout", kFrameLevels)};
  return dir.path;
}

std::shared_ptr<Content> content() {
  static std::shared_ptr<Content> c = loadFrameContent(fixtureContent());
  return c;
}

int textNumber(GameObject* o) {
  auto* t = o ? o->getComponent<Text>() : nullptr;
  return t ? std::atoi(t->text.c_str()) : -1;
}

// One booted game driven frame by frame, with its trace kept.
struct Game {
  app::Session s;
  std::ostringstream out;

  explicit Game(int level, std::vector<std::pair<std::string, std::string>> prefs = {}, bool network = true) {
    app::RunOptions opt;
    opt.level = level;
    opt.prefs = std::move(prefs);
    opt.network = network;
    boot(opt);
  }
  explicit Game(app::RunOptions opt) { boot(opt); }
  void boot(app::RunOptions& opt) {
    opt.trace = &out;
    std::string err;
    booted = s.boot(opt, content(), err);
    EXPECT_TRUE(booted) << err;
  }
  bool booted = false;

  Engine& eng() { return s.engine(); }
  int pref(const char* k) { return eng().prefs().getInt(k); }
  GameManager* gm() { return GameManager::scene(); }
  bool popupOpen() { return eng().find("Continue") != nullptr; }

  void frame() { s.frame(); }
  void run(double seconds) {
    double end = s.time() + seconds;
    while (s.time() < end - 1e-9) frame();
  }
  template <class Pred>
  bool until(Pred p, double maxSeconds) {
    double end = s.time() + maxSeconds;
    while (!p()) {
      if (s.time() > end) return false;
      frame();
    }
    return true;
  }
  // Taps in the next frame and runs that frame.
  void press(const std::string& name) {
    ASSERT_TRUE(s.tap(name)) << "no active " << name;
    frame();
  }
  // Plays level 1 to its clear popup.
  void clearLevel1() {
    run(0.5);
    press("PinParent1");
    ASSERT_TRUE(until([&] { return popupOpen(); }, 8)) << "the clear popup never opened";
  }
  // A bare level frame: cleared the way a level script ends its clear sequence.
  void clearFrameLevel() {
    frame();  // the level starts
    ASSERT_NE(gm(), nullptr);
    GameManager::isLevelClear = true;
    gm()->OnLevelClear();
    ASSERT_TRUE(until([&] { return popupOpen(); }, 3)) << "the clear popup never opened";
  }

  std::vector<json> events() {
    std::vector<json> v;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) v.push_back(json::parse(line));
    return v;
  }
  // Events of one kind from game time `from` on (the trace rounds times to
  // the millisecond), optionally matching one field.
  std::vector<json> events(const std::string& ev, const std::string& key = "", const json& value = nullptr,
                           double from = -1) {
    std::vector<json> v;
    for (auto& e : events())
      if (e["ev"] == ev && e["t"].get<double>() >= from - 1e-3 && (key.empty() || e[key] == value)) v.push_back(e);
    return v;
  }
  int interstitialAsks() {
    int n = 0;
    for (auto& e : events("log")) {
      std::string t = e["text"];
      if (t == "Interstitial ad is not ready yet." || t == "Showing interstitial ad.") ++n;
    }
    return n;
  }
};

// Watches the coins of a payout frame by frame.
struct CoinWatch {
  struct Coin {
    Ref<Component> mover;
    double born = 0;
    int val = 0;
    std::vector<double> distToBalance;
    Vec3 firstSeen;
    bool started = false;
  };
  std::vector<Coin> coins;
  std::vector<int> achieve;  // "AchieveCoinText" after each frame, changes only
  std::vector<int> balance;  // stored "Coins" after each frame, changes only
  bool balanceTextMatches = true;

  void observe(Game& g) {
    Engine& e = g.eng();
    for (CoinMover* m : e.findObjectsOfType<CoinMover>()) {
      bool known = false;
      for (auto& c : coins) known |= c.mover.get() == m;
      if (!known) coins.push_back({Ref<Component>(m), g.s.time(), m->val, {}, {}, false});
    }
    GameObject* parent = e.find("SpawnedCoinParent");
    for (auto& c : coins) {
      auto* m = static_cast<CoinMover*>(c.mover.get());
      if (!m || !parent) continue;
      Vec3 p = m->gameObject()->position(), q = parent->position();
      // A coin is drawn from the moment it starts its flight.
      auto* img = m->gameObject()->getComponent<Image>();
      if (img && img->color.a > 0) {
        if (!c.started) c.firstSeen = p;
        c.started = true;
      }
      if (c.started) c.distToBalance.push_back(std::hypot(p.x - q.x, p.y - q.y));
    }
    if (GameObject* t = e.find("AchieveCoinText")) {
      int v = textNumber(t);
      if (achieve.empty() || achieve.back() != v) achieve.push_back(v);
    }
    int coinsNow = g.pref("Coins");
    if (balance.empty() || balance.back() != coinsNow) balance.push_back(coinsNow);
    if (parent && textNumber(parent->parent()->child(1)) != coinsNow) balanceTextMatches = false;
  }
};

// Runs frames, watching coins, until the scene changes or the time is up.
void watchPayout(Game& g, CoinWatch& w, double seconds) {
  int scene = g.eng().sceneIndex();
  double end = g.s.time() + seconds;
  while (g.s.time() < end && g.eng().sceneIndex() == scene) {
    g.frame();
    if (g.eng().sceneIndex() == scene) w.observe(g);
  }
}

// A game whose ads network never fills: every video and interstitial asked
// for is "not ready".
app::RunOptions noAds(int level) {
  app::RunOptions opt;
  opt.level = level;
  opt.ads = "fill=0";
  return opt;
}

// --- the plain payout --------------------------------------------------------

TEST(Payout, PlainPayoutFliesTwentyCoinsIntoTheBalanceThenLoadsTheNextLevel) {
  Game g(1, {{"Coins", "37"}});
  g.clearLevel1();
  ASSERT_EQ(g.pref("LevelNo"), 2);
  g.run(0.5);  // the popup has swung in and settled
  GameObject* target = g.eng().find("CoinSpawnTarget");
  ASSERT_NE(target, nullptr);
  Vec3 spawnAt = target->position();
  EXPECT_EQ(textNumber(g.eng().find("AchieveCoinText")), 100);

  CoinWatch w;
  w.observe(g);
  g.press("Continue");
  double pressed = g.s.time();
  watchPayout(g, w, 6);
  double loaded = g.s.time();

  ASSERT_EQ(w.coins.size(), 20u);
  for (auto& c : w.coins) EXPECT_EQ(c.val, 5);
  // One after another, 0.07 s apart in game time (each wait ends on a frame).
  EXPECT_GE(w.coins[0].born - pressed, 0.07 - 1e-6);
  EXPECT_LT(w.coins[0].born - pressed, 0.07 + kFrame + 1e-6);
  for (size_t i = 1; i < w.coins.size(); ++i) {
    double gap = w.coins[i].born - w.coins[i - 1].born;
    EXPECT_GE(gap, 0.07 - 1e-6) << "coin " << i;
    EXPECT_LT(gap, 0.07 + kFrame + 1e-6) << "coin " << i;
  }
  // Each coin starts where the coin count shows and flies into the balance
  // over several frames, getting closer every frame. Its first frame of
  // flight carries it one step along its line and a little out on its arc.
  for (size_t i = 0; i < w.coins.size(); ++i) {
    const auto& c = w.coins[i];
    ASSERT_GE(c.distToBalance.size(), 3u) << "coin " << i << " did not visibly fly";
    EXPECT_LE(std::hypot(c.firstSeen.x - spawnAt.x, c.firstSeen.y - spawnAt.y),
              2000 * kFrame * (1 + 4 * CoinMover::kArc) + 1e-3)
        << i;
    for (size_t k = 1; k < c.distToBalance.size(); ++k) EXPECT_LT(c.distToBalance[k], c.distToBalance[k - 1]);
    EXPECT_FALSE(c.mover.exists()) << "coin " << i << " is still there after landing";
  }
  // The count of coins still to come goes 100, 95, ... 0; the balance counts
  // up by 5 as each coin lands and its text follows.
  std::vector<int> down, up;
  for (int k = 20; k >= 0; --k) down.push_back(5 * k);
  for (int k = 0; k <= 20; ++k) up.push_back(37 + 5 * k);
  EXPECT_EQ(w.achieve, down);
  EXPECT_EQ(w.balance, up);
  EXPECT_TRUE(w.balanceTextMatches);
  EXPECT_EQ(g.events("pref", "key", "Coins").size(), 20u) << "each coin is stored as it lands";
  EXPECT_EQ(g.events("sound", "method", "OnCoinCollect").size(), 20u);

  // 1.5 s after the 20th coin the next level loads.
  EXPECT_EQ(g.eng().sceneIndex(), 2);
  EXPECT_NEAR(loaded - w.coins.back().born, 1.5, kFrame + 1e-6);
  EXPECT_GE(loaded - pressed, 1.4 + 1.5 - 1e-6);
  EXPECT_LE(loaded - pressed, 1.4 + 1.5 + 20 * kFrame + 1e-6);
  EXPECT_EQ(g.pref("Coins"), 137);
  EXPECT_EQ(g.pref("Adshow"), 1);
}

TEST(Payout, PlainPayoutFromTheRealBinaryTrace) {
  // The same road as a player's: pull the pin, press continue, read the trace.
  fs::path trace = fs::temp_directory_path() / ("pinfold-payout-trace-" + std::to_string(::getpid()));
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PINFOLD_BIN +
                    " run --pack heroes --level 1 --content " + fixtureContent().string() +
                    " --tap PinParent1@0.5 --tap Continue@4 --seconds 9 --trace " + trace.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<double> landed;
  double sceneAt = -1;
  json end;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    json e = json::parse(line);
    if (e["ev"] == "pref" && e["key"] == "Coins") landed.push_back(e["t"]);
    if (e["ev"] == "scene" && e["index"] == 2) sceneAt = e["t"];
    if (e["ev"] == "end") end = e;
  }
  fs::remove(trace);
  ASSERT_EQ(landed.size(), 20u);
  EXPECT_GT(landed.front(), 4.07);
  EXPECT_GE(sceneAt - 4.0, 2.9 - 1e-6);
  EXPECT_LE(sceneAt - 4.0, 2.9 + 20 * kFrame + 1e-6);
  EXPECT_EQ(end["Coins"], 100);
  EXPECT_EQ(end["LevelNo"], 2);
}

// --- one payout only ---------------------------------------------------------

struct SecondPress {
  const char* name;
  const char* first;
  const char* second;
};

void PrintTo(const SecondPress& p, std::ostream* os) { *os << p.name; }

class SecondPressTest : public ::testing::TestWithParam<SecondPress> {};

TEST_P(SecondPressTest, DoesNothingOnceAPayoutHasBegun) {
  const SecondPress& c = GetParam();
  Game g(1);
  g.clearLevel1();
  g.press(c.first);
  g.run(0.3);
  double after = g.s.time();
  g.press(c.second);
  g.run(0.2);
  g.press(c.second);
  CoinWatch w;
  watchPayout(g, w, 6);

  EXPECT_TRUE(g.events("sound", "method", "onButtonTap", after).empty()) << "a second press played the tap";
  EXPECT_TRUE(g.events("haptic", "", nullptr, after).empty());
  EXPECT_TRUE(g.events("log", "text", "VIDEO IS NOT READY").empty()) << "a second press asked for a video";
  EXPECT_TRUE(g.events("flag", "name", "isGetRVCoin").empty());
  EXPECT_EQ(g.pref("Coins"), 100);
  EXPECT_EQ(g.pref("Adshow"), 1);
  EXPECT_EQ(g.eng().sceneIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Payout, SecondPressTest,
                         ::testing::Values(SecondPress{"ContinueTwice", "Continue", "Continue"},
                                           SecondPress{"VideoAfterContinue", "Continue", "VideoButton"}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- the multiplier video ----------------------------------------------------

TEST(Payout, WatchedVideoPaysTheMultiplierOnce) {
  Game g(1, {{"Adshow", "6"}, {"Coins", "10"}});
  g.clearLevel1();
  GameManager* gm = g.gm();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->multiplierObj);
  int m = std::atoi(gm->multiplierObj->name.c_str());
  ASSERT_GE(m, 2);
  ASSERT_LE(m, 5);

  GameObject* video = g.eng().find("VideoButton");
  auto* pulse = video->getComponent<ButtonPulse>();
  ASSERT_NE(pulse, nullptr);
  g.run(0.3);
  EXPECT_NE(video->localScale().x, 1.f) << "the video button should be breathing";

  g.press("VideoButton");
  EXPECT_TRUE(GameManager::isGetRVCoin);
  EXPECT_EQ(gm->RewAdBtn.get(), video);
  EXPECT_FALSE(gm->selectedBtn) << "asking for a video is not a payout yet";
  // The ad manager's hand-off once the player has earned the reward.
  gm->AfterCoinRW();
  EXPECT_FALSE(GameManager::isGetRVCoin);
  EXPECT_EQ(g.pref("Adshow"), 7);
  EXPECT_EQ(gm->TotalCoins, 100 * m);
  EXPECT_EQ(textNumber(g.eng().find("AchieveCoinText")), 100 * m);
  EXPECT_EQ(video->getComponent<Image>()->color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(gm->multiplierObj->getComponent<Image>()->color, (Color{1, 1, 1, 0.5f}));
  EXPECT_FALSE(pulse->playing());
  EXPECT_EQ(video->localScale().x, 1.f);

  g.frame();
  // The video still covers the popup, and holds its game time; the press
  // counts for nothing either way, since the reward closed both buttons.
  size_t tapSounds = g.events("sound", "method", "onButtonTap").size();
  g.press("Continue");
  CoinWatch w;
  watchPayout(g, w, 6);
  EXPECT_EQ(g.events("sound", "method", "onButtonTap").size(), tapSounds);
  ASSERT_EQ(w.coins.size(), 20u);
  for (auto& c : w.coins) EXPECT_EQ(c.val, 5 * m);
  EXPECT_EQ(w.achieve.back(), 0);
  EXPECT_EQ(g.pref("Coins"), 10 + 100 * m);
  // A video payout does not count towards an interstitial: raised once above.
  EXPECT_EQ(g.pref("Adshow"), 7);
  EXPECT_EQ(g.interstitialAsks(), 0);
  EXPECT_EQ(g.eng().sceneIndex(), 2);
}

TEST(Payout, VideoNotReadyPaysNothingAndContinueStillPays) {
  Game g(noAds(1));
  g.clearLevel1();
  g.press("VideoButton");
  g.run(1);
  EXPECT_EQ(g.events("log", "text", "VIDEO IS NOT READY").size(), 1u);
  EXPECT_TRUE(GameManager::isGetRVCoin) << "the pending video still pays the multiplier";
  EXPECT_TRUE(g.eng().findObjectsOfType<CoinMover>().empty());
  EXPECT_EQ(g.pref("Coins"), 0);
  EXPECT_TRUE(g.popupOpen());

  g.press("Continue");
  CoinWatch w;
  watchPayout(g, w, 6);
  EXPECT_EQ(w.coins.size(), 20u);
  EXPECT_EQ(g.pref("Coins"), 100);
  EXPECT_EQ(g.eng().sceneIndex(), 2);
}

// --- no network --------------------------------------------------------------

TEST(Payout, WithoutNetworkTheVideoButtonShowsItsAlertForAMoment) {
  Game g(1, {}, /*network=*/false);
  g.clearLevel1();
  GameObject* video = g.eng().find("VideoButton");
  ASSERT_NE(video, nullptr);
  ASSERT_GE(video->childCount(), 3u);
  GameObject* alert = video->child(2);
  EXPECT_FALSE(alert->activeSelf());

  double t0 = g.s.time();
  g.press("VideoButton");
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_EQ(g.events("sound", "method", "OnConectionError", t0).size(), 1u);
  auto haptics = g.events("haptic", "", nullptr, t0);
  ASSERT_EQ(haptics.size(), 1u);
  EXPECT_EQ(haptics[0]["kind"], "soft");
  EXPECT_FALSE(GameManager::isGetRVCoin);
  EXPECT_TRUE(g.events("log", "text", "VIDEO IS NOT READY").empty());

  // Pressed again while the alert shows: nothing.
  g.run(0.5);
  g.press("VideoButton");
  EXPECT_EQ(g.events("sound", "method", "OnConectionError").size(), 1u);
  EXPECT_EQ(g.events("haptic", "", nullptr, t0).size(), 1u);

  ASSERT_TRUE(g.until([&] { return !alert->activeSelf(); }, 2));
  auto hide = g.events("hide", "object", alert->path());
  ASSERT_EQ(hide.size(), 1u);
  auto show = g.events("show", "object", alert->path());
  EXPECT_NEAR(hide[0]["t"].get<double>() - show[0]["t"].get<double>(), 1.2, kFrame + 1e-6);

  // The network is tested before the payout: the alert shows during one too.
  g.press("Continue");
  g.run(0.2);
  g.press("VideoButton");
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_EQ(g.events("sound", "method", "OnConectionError").size(), 2u);
  CoinWatch w;
  watchPayout(g, w, 6);
  EXPECT_EQ(g.pref("Coins"), 100);
}

TEST(Payout, ThePressedButtonIsTheOneTheUIReportsSelected) {
  // A popup with two video buttons: the one pressed shows its own alert and
  // is the one the reward greys out.
  for (bool network : {false, true}) {
    SCOPED_TRACE(network ? "network" : "no network");
    Game g(1, {}, network);
    g.clearLevel1();
    GameObject* first = g.eng().find("VideoButton");
    GameObject* panel = first->parent();
    GameObject* second = g.eng().createObject("VideoButton2", panel);
    second->setLocalPosition({0, -620, 0});
    second->addComponent<UIRect>()->size = {420, 140};
    second->addComponent<Image>();
    auto* b = second->addComponent<Button>();
    b->onClick.push_back(Binding{ObjRef(g.gm()->gameObject()), "GameManager", "GetCoinReward"});
    g.eng().createObject("Tag", second);
    g.eng().createObject("Label", second);
    g.eng().createObject("Alert", second)->setActive(false);

    g.press("VideoButton2");
    if (!network) {
      EXPECT_TRUE(second->child(2)->activeSelf());
      EXPECT_FALSE(first->child(2)->activeSelf());
      EXPECT_EQ(g.gm()->clickVideo.get(), second);
    } else {
      EXPECT_EQ(g.gm()->RewAdBtn.get(), second);
      g.gm()->AfterCoinRW();
      EXPECT_EQ(g.gm()->selectedBtn.get(), second);
      EXPECT_EQ(second->getComponent<Image>()->color.a, 0.5f);
      EXPECT_EQ(first->getComponent<Image>()->color.a, 1.f);
    }
  }
}

// --- interstitial pacing -----------------------------------------------------

struct PacingStep {
  bool video;       // paid by the multiplier video instead of continue
  int adshow;       // "Adshow" once the next level has loaded
  bool interstitial;
};

TEST(Payout, InterstitialOnEverySecondPlainPayoutOverConsecutiveLevels) {
  const std::vector<std::pair<const char*, std::vector<PacingStep>>> cases{
      {"plain only", {{false, 1, false}, {false, 2, true}, {false, 3, false}, {false, 4, true}}},
      // The video raises "Adshow" itself and the level after it counts on.
      {"video second", {{false, 1, false}, {true, 2, false}, {false, 3, false}, {false, 4, true}}},
      {"video first", {{true, 1, false}, {false, 2, true}, {false, 3, false}, {true, 4, false}}},
  };
  for (auto& [name, steps] : cases) {
    SCOPED_TRACE(name);
    // No ad ever fills: the pacing is counted in asks, and no shown ad
    // covers the next level's buttons.
    Game g(noAds(1));
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("level " + std::to_string(i + 1));
      ASSERT_EQ(g.eng().sceneIndex(), int(i) + 1);
      if (i == 0) g.clearLevel1();
      else g.clearFrameLevel();
      int asked = g.interstitialAsks();
      if (steps[i].video) {
        g.press("VideoButton");
        g.gm()->AfterCoinRW();
      } else {
        g.press("Continue");
      }
      CoinWatch w;
      watchPayout(g, w, 6);
      ASSERT_EQ(g.eng().sceneIndex(), int(i) + 2);
      EXPECT_EQ(g.pref("Adshow"), steps[i].adshow);
      EXPECT_EQ(g.interstitialAsks() - asked, steps[i].interstitial ? 1 : 0);
    }
  }
}

// --- leaving mid-payout -------------------------------------------------------

TEST(Payout, KillingTheGameMidPayoutKeepsExactlyTheCoinsThatHadLanded) {
  TempDir dir{fs::temp_directory_path() / ("pinfold-payout-kill-" + std::to_string(::getpid()))};
  fs::create_directories(dir.path);
  std::string store = (dir.path / "prefs.db").string();
  {
    auto p = SqlitePrefs::open(store);
    p->setInt("ABC", 1);
    p->setInt("LevelNo", 1);
    p->setInt("Coins", 40);
  }

  // The game runs in a child process that is killed outright once some
  // coins have landed and others are still in the air: no shutdown runs.
  struct Report {
    int landed = -1, inFlight = 0, stillToCome = 0;
  };
  ASSERT_TRUE(content());  // loaded here, so the child makes no folder of its own
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    app::RunOptions opt;
    opt.level = 1;
    opt.prefsFile = store;
    Game g(opt);
    if (!g.booted) ::_exit(3);
    g.clearLevel1();
    if (!g.popupOpen() || !g.s.tap("Continue")) ::_exit(4);
    // Landed coins are the ones that have gone; the stored balance is not
    // asked, so the store's count below is checked against what was seen.
    CoinWatch w;
    auto landed = [&] {
      int n = 0;
      for (auto& c : w.coins) n += !c.mover.exists();
      return n;
    };
    auto inFlight = [&] {
      int n = 0;
      for (auto& c : w.coins) n += c.mover.exists() && c.started;
      return n;
    };
    g.frame();
    for (double end = g.s.time() + 3; g.s.time() < end && !(landed() >= 7 && inFlight() > 0);) {
      g.frame();
      w.observe(g);
    }
    if (landed() < 7 || inFlight() == 0) ::_exit(5);
    Report r{landed(), inFlight(), textNumber(g.eng().find("AchieveCoinText"))};
    if (::write(fds[1], &r, sizeof r) != ssize_t(sizeof r)) ::_exit(6);
    ::raise(SIGKILL);
    ::_exit(7);
  }
  ::close(fds[1]);
  Report r;
  ssize_t got = ::read(fds[0], &r, sizeof r);
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_EQ(got, ssize_t(sizeof r)) << "the game exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GE(r.landed, 7);
  ASSERT_LT(r.landed, 20);
  ASSERT_GT(r.inFlight, 0);
  EXPECT_LT(r.stillToCome, 100 - 5 * r.landed) << "the coin in the air has left the count but not landed";

  auto p = SqlitePrefs::open(store);
  EXPECT_EQ(p->getInt("Coins"), 40 + 5 * r.landed);
  EXPECT_EQ(p->getInt("LevelNo"), 2) << "the level was won when the popup opened";
}

// --- the last level ----------------------------------------------------------

TEST(Payout, ClearingLevel30ShowsTheAllClearPanelAndStartsOver) {
  Game g(30, {{"ABC", "1"}, {"LevelNo", "30"}, {"Coins", "250"}});
  ASSERT_EQ(g.eng().sceneIndex(), 30);
  g.clearFrameLevel();
  EXPECT_EQ(g.pref("LevelNo"), 31);
  GameManager* gm = g.gm();
  g.press("Continue");
  CoinWatch w;
  watchPayout(g, w, 4);

  EXPECT_EQ(g.eng().sceneIndex(), 30) << "no scene is loaded after the last level";
  EXPECT_EQ(g.events("scene", "index", 31).size(), 0u);
  EXPECT_EQ(g.pref("LevelNo"), 1);
  EXPECT_EQ(g.pref("Coins"), 350);
  ASSERT_TRUE(gm->LevelClearPopup && gm->AllLevelClear);
  EXPECT_FALSE(gm->LevelClearPopup->activeSelf());
  EXPECT_TRUE(gm->AllLevelClear->activeSelf());
  EXPECT_EQ(g.pref("Adshow"), 0) << "the wrap to level 1 neither counts nor shows an interstitial";
  EXPECT_EQ(g.interstitialAsks(), 0);
}

}  // namespace
}  // namespace pf
