// Both families in one game, through real plays of the binary: the home
// screen's choice moves the game to the other family's own store and leaves
// the store it left alone; each family's progress, coins and switches stay
// its own across a switch and back; the window opens on the family chosen
// last, or the hero pair on a first launch or when the remembered choice
// cannot be used; --pack overrides it for one launch.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "app/Families.h"
#include "engine/SqlitePrefs.h"

namespace pf::test {
namespace {

using nlohmann::json;

std::vector<json> traceOf(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.back() == '}') out.push_back(json::parse(line, nullptr, false));
  return out;
}

const json* firstOf(const std::vector<json>& ev, const std::string& kind, const json& match = json::object()) {
  for (auto& e : ev) {
    if (!e.is_object() || e["ev"] != kind) continue;
    bool ok = true;
    for (auto& [k, v] : match.items())
      if (!e.contains(k) || e[k] != v) ok = false;
    if (ok) return &e;
  }
  return nullptr;
}

// What a store holds, read the way the game reads it.
std::map<std::string, int> storeOf(const std::string& path) {
  std::map<std::string, int> v;
  auto p = SqlitePrefs::open(path);
  for (const char* k : {"LevelNo", "Coins", "Music", "Sound", "Haptic"}) v[k] = p->getInt(k);
  return v;
}

std::string at(const char* name, double seconds) { return std::string(name) + "@" + std::to_string(seconds); }

// One headless play on a folder of both families' stores.
struct Play {
  Ran ran;
  std::vector<json> events;
  const json& end() const { return events.back(); }
};

Play play(const Scratch& s, const std::string& pack, int level, double seconds, const std::vector<std::string>& taps) {
  std::vector<std::string> args{"run", "--pack", pack, "--level", std::to_string(level), "--prefs",
                                s.dir().string() + "/", "--seconds", std::to_string(seconds), "--trace",
                                s.file("trace.jsonl")};
  for (auto& t : taps) args.insert(args.end(), {"--tap", t});
  Play p;
  p.ran = runPinfold(args);
  p.events = traceOf(s.file("trace.jsonl"));
  return p;
}

// Level 1 of either family won by its one pin, then paid out with Continue.
// The sheep's pin can be pulled once its tutorial hand shows (2.6 s); each
// family clears within 1.5 s of the pull, and the clear popup is up 1.8 s later.
std::vector<std::string> winLevelOne(double loaded) {
  return {at("PinParent1", loaded + 3.0), at("Continue", loaded + 7.0)};
}
constexpr double kWinSeconds = 7.0 + 4.0;

TEST(Families, EachKeepsItsOwnStoreAndASwitchWritesNothingIntoTheOneLeft) {
  Scratch s;
  const std::string heroes = s.file("prefs-heroes.sqlite"), sheep = s.file("prefs-sheep.sqlite");

  // The hero pair wins level 1 twice, then turns its music off.
  for (int i = 0; i < 2; ++i) {
    Play p = play(s, "heroes", 1, kWinSeconds, winLevelOne(0));
    ASSERT_EQ(p.ran.status, 0) << p.ran.err;
    ASSERT_TRUE(firstOf(p.events, "outcome", {{"result", "clear"}}));
  }
  Play music = play(s, "heroes", 0, 1.5, {at("SettingsOpen", 0.3), at("MusicButton", 0.6), at("SettingsClose", 0.9)});
  ASSERT_EQ(music.ran.status, 0) << music.ran.err;
  EXPECT_EQ(music.end()["LevelNo"], 3);
  EXPECT_EQ(music.end()["Coins"], 200);
  EXPECT_FALSE(fs::exists(sheep)) << "the sheep have no store until they are chosen";
  const std::string heroesBefore = slurp(heroes);

  // On the hero home screen the player picks the sheep: a fresh family of
  // its own, whose sound the player turns off before winning its level 1.
  Play toSheep = play(s, "heroes", 0, 2.0 + kWinSeconds,
                      {at("SheepBadge", 0.5), at("SettingsOpen", 1.0), at("SoundButton", 1.3), at("SettingsClose", 1.6),
                       at("Play", 2.0), winLevelOne(2.0)[0], winLevelOne(2.0)[1]});
  ASSERT_EQ(toSheep.ran.status, 0) << toSheep.ran.err;
  const json* sw = firstOf(toSheep.events, "pack", {{"pack", "sheep"}});
  ASSERT_TRUE(sw) << "no switch in the trace";
  // The sheep's first start: their own level 1 and switch defaults.
  EXPECT_TRUE(firstOf(toSheep.events, "pref", {{"key", "LevelNo"}, {"value", 1}}));
  EXPECT_TRUE(firstOf(toSheep.events, "outcome", {{"result", "clear"}, {"level", 1}}));
  EXPECT_EQ(toSheep.end()["LevelNo"], 2);
  EXPECT_EQ(toSheep.end()["Coins"], 100);
  EXPECT_EQ(slurp(heroes), heroesBefore) << "the hero store was written while the sheep played";
  EXPECT_EQ(json::parse(slurp(s.file(app::kChoiceFile))), (json{{"family", "sheep"}}));
  const std::string sheepBefore = slurp(sheep);

  // And back: the hero pair's own level and coins.
  Play back = play(s, "sheep", 0, 1.0, {at("HeroesBadge", 0.5)});
  ASSERT_EQ(back.ran.status, 0) << back.ran.err;
  ASSERT_TRUE(firstOf(back.events, "pack", {{"pack", "heroes"}}));
  EXPECT_EQ(back.end()["LevelNo"], 3);
  EXPECT_EQ(back.end()["Coins"], 200);
  EXPECT_EQ(slurp(sheep), sheepBefore) << "the sheep store was written by the switch back";
  EXPECT_EQ(slurp(heroes), heroesBefore) << "coming back wrote into the hero store";
  EXPECT_EQ(json::parse(slurp(s.file(app::kChoiceFile))), (json{{"family", "heroes"}}));

  using Store = std::map<std::string, int>;
  EXPECT_EQ(storeOf(heroes), (Store{{"LevelNo", 3}, {"Coins", 200}, {"Music", 0}, {"Sound", 1}, {"Haptic", 1}}));
  EXPECT_EQ(storeOf(sheep), (Store{{"LevelNo", 2}, {"Coins", 100}, {"Music", 1}, {"Sound", 0}, {"Haptic", 1}}));
}

TEST(Families, APickOfTheFamilyBeingPlayedOnlyAnswersTheTap) {
  Scratch s;
  Play p = play(s, "heroes", 0, 1.0, {at("HeroesBadge", 0.5)});
  ASSERT_EQ(p.ran.status, 0) << p.ran.err;
  EXPECT_TRUE(firstOf(p.events, "tap", {{"object", "HeroesBadge"}, {"accepted", true}}));
  EXPECT_TRUE(firstOf(p.events, "sound", {{"method", "onButtonTap"}}));
  EXPECT_FALSE(firstOf(p.events, "pack"));
  EXPECT_FALSE(fs::exists(s.file(app::kChoiceFile)));
  EXPECT_FALSE(fs::exists(s.file("prefs-sheep.sqlite")));
}

TEST(Families, AStoreNamedAloneIsOneFamilysAndOffersNoChoice) {
  Scratch s;
  Ran r = runPinfold({"run", "--pack", "heroes", "--level", "0", "--prefs", s.file("one.sqlite"), "--seconds", "1",
                      "--tap", "SheepBadge@0.5"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no active object named \"SheepBadge\""), std::string::npos) << r.err;
}

TEST(Families, ADamagedStoreOfTheFamilyChosenIsSaidOnceAndStartedAfresh) {
  Scratch s;
  spill(s.file("prefs-sheep.sqlite"), std::string("SQLite format 3") + '\0' + std::string(200, 'x'));
  Play p = play(s, "heroes", 0, 1.0, {at("SheepBadge", 0.5)});
  ASSERT_EQ(p.ran.status, 0) << p.ran.err;
  ASSERT_TRUE(firstOf(p.events, "pack", {{"pack", "sheep"}}));
  int said = 0;
  for (auto& e : p.events) said += e["ev"] == "log" && e["text"].get<std::string>().find("was unreadable") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_EQ(p.end()["LevelNo"], 1);
  bool movedAside = false;
  for (auto& f : fs::directory_iterator(s.dir()))
    movedAside |= f.path().filename().string().rfind("prefs-sheep.sqlite.broken-", 0) == 0;
  EXPECT_TRUE(movedAside);
}

// The choice sits between Play and the family standing on the ground: on
// each family's home screen the two badges are on screen, large enough for a
// thumb on a phone, and cover nothing but scenery (the title, the balance,
// the buttons and any character stay clear of them).
TEST(Families, TheBadgesCoverNothingButSceneryOnEitherHomeScreen) {
  struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  auto boxOf = [](const json& b) {
    float x = b["x"], y = b["y"], w = b["width"], h = b["height"];
    return Box{x, y, x + w, y + h};
  };
  auto scenery = [](const std::string& path, const Box& r, float width) {
    for (const char* back : {"HomeSky", "HomeSun", "HomeFarHills", "HomeNearHills", "HomeGround"})
      if (path == back) return true;
    // Whatever spans the whole width is backdrop (a veil, the sky).
    return path.rfind("SkyDecor/", 0) == 0 || r.x1 - r.x0 >= width - 1;
  };
  for (const char* pack : {"heroes", "sheep"}) {
    SCOPED_TRACE(pack);
    Scratch s;
    Ran r = runPinfold({"shot", "--pack", pack, "--level", "0", "--pref", "ABC=1", "--at", "1.5", "--out",
                        s.file("home.png"), "--boxes", s.file("home.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    json f = json::parse(slurp(s.file("home.json")));
    const float width = f["screen"]["width"], height = f["screen"]["height"];
    std::vector<std::pair<std::string, Box>> badges;
    for (auto& b : f["boxes"])
      if (b["path"] == "FamilyChooser/HeroesBadge" || b["path"] == "FamilyChooser/SheepBadge")
        badges.emplace_back(b["path"], boxOf(b));
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_FALSE(badges[0].second.overlaps(badges[1].second));
    for (auto& [name, badge] : badges) {
      EXPECT_TRUE(badge.x0 >= 0 && badge.y0 >= 0 && badge.x1 <= width && badge.y1 <= height) << name;
      // A thumb's width on a phone about 400 points across: 44 points.
      EXPECT_GE(badge.y1 - badge.y0, width * 44 / 400) << name;
    }
    for (auto& b : f["boxes"]) {
      const std::string path = b["path"];
      Box r = boxOf(b);
      if (path.rfind("FamilyChooser", 0) == 0 || scenery(path, r, width)) continue;
      for (auto& [name, badge] : badges) EXPECT_FALSE(r.overlaps(badge)) << path << " under " << name;
    }
  }
}

// --- the window, on SDL's dummy video driver -----------------------------------

// The window game with a data folder of its own, ended by SIGTERM (as SDL
// takes it: a close of the window) once its home screen is up.
struct Launched {
  int status = -1;
  std::vector<json> events;
  std::vector<std::string> errLines;
  std::string pack() const {
    const json* p = firstOf(events, "pack");
    return p ? (*p)["pack"].get<std::string>() : "";
  }
  std::string from() const {
    const json* p = firstOf(events, "pack");
    return p ? (*p)["from"].get<std::string>() : "";
  }
};

Launched launch(const fs::path& data, std::vector<std::string> args) {
  Scratch io;
  const std::string trace = io.file("session.jsonl"), err = io.file("stderr");
  pid_t pid = fork();
  if (pid == 0) {
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int null = ::open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(e, 2);
    std::vector<std::string> all{PINFOLD_BIN, "--log", "error", "--trace", trace};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(PINFOLD_BIN, argv.data());
    _exit(127);
  }
  Launched l;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int st = 0;
  bool ended = false;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &st, WNOHANG) == pid) {
      ended = true;
      break;
    }
    std::vector<json> ev = traceOf(trace);
    if (firstOf(ev, "scene", {{"index", 0}})) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the home screen's first frames
    kill(pid, SIGTERM);
    waitpid(pid, &st, 0);
  }
  if (WIFEXITED(st)) l.status = WEXITSTATUS(st);
  l.events = traceOf(trace);
  std::istringstream lines(slurp(err));
  for (std::string line; std::getline(lines, line);) l.errLines.push_back(line);
  return l;
}

TEST(FamiliesWindow, OpensOnTheFamilyChosenLastAndOnTheHeroPairOtherwise) {
  Scratch s;
  const fs::path data = s.dir() / "data";
  const fs::path folder = data / "Pinfold" / "Pinfold";
  const std::string choice = (folder / app::kChoiceFile).string();

  Launched first = launch(data, {});
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.pack(), "heroes");
  EXPECT_EQ(first.from(), "default");
  EXPECT_TRUE(first.errLines.empty()) << first.errLines[0];
  EXPECT_FALSE(fs::exists(choice)) << "opening is no choice";

  std::string why;
  ASSERT_TRUE(app::writeFamilyChoice(choice, "sheep", why)) << why;
  Launched remembered = launch(data, {});
  EXPECT_EQ(remembered.pack(), "sheep");
  EXPECT_EQ(remembered.from(), "remembered");
  EXPECT_TRUE(fs::exists(folder / "prefs-sheep.sqlite"));
  ASSERT_EQ(remembered.events.back()["ev"], "end");

  // --pack picks the family for this launch and leaves the choice as it was.
  Launched named = launch(data, {"--pack", "heroes"});
  EXPECT_EQ(named.pack(), "heroes");
  EXPECT_EQ(named.from(), "option");
  EXPECT_EQ(json::parse(slurp(choice)), (json{{"family", "sheep"}}));
  Launched unknown = launch(data, {"--pack", "goats"});
  EXPECT_EQ(unknown.status, 2);
  ASSERT_EQ(unknown.errLines.size(), 1u);
  EXPECT_NE(unknown.errLines[0].find("unknown pack \"goats\""), std::string::npos) << unknown.errLines[0];
}

// A player who played before both families were offered has one store, the
// hero pair's, and no choice file: the game opens on their level and coins,
// and a visit to the sheep and back changes none of it.
TEST(FamiliesWindow, AStoreFromBeforeTheChoiceKeepsItsLevelAndCoins) {
  Scratch s;
  const fs::path data = s.dir() / "data";
  const fs::path folder = data / "Pinfold" / "Pinfold";
  fs::create_directories(folder);
  const std::string heroes = (folder / "prefs-heroes.sqlite").string();
  // Written as that game wrote its one store: level 1 won, the music turned off.
  std::vector<std::string> win{"run", "--pack", "heroes", "--level", "1", "--prefs", heroes, "--seconds",
                               std::to_string(kWinSeconds)};
  for (auto& t : winLevelOne(0)) win.insert(win.end(), {"--tap", t});
  Ran won = runPinfold(win);
  ASSERT_EQ(won.status, 0) << won.err;
  Ran quiet = runPinfold({"run", "--pack", "heroes", "--level", "0", "--prefs", heroes, "--seconds", "1.5", "--tap",
                          at("SettingsOpen", 0.3), "--tap", at("MusicButton", 0.6), "--tap", at("SettingsClose", 0.9)});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  using Store = std::map<std::string, int>;
  const Store kept{{"LevelNo", 2}, {"Coins", 100}, {"Music", 0}, {"Sound", 1}, {"Haptic", 1}};
  ASSERT_EQ(storeOf(heroes), kept);

  Launched l = launch(data, {});
  ASSERT_EQ(l.status, 0);
  EXPECT_EQ(l.pack(), "heroes");
  EXPECT_TRUE(l.errLines.empty()) << l.errLines[0];
  ASSERT_EQ(l.events.back()["ev"], "end");
  EXPECT_EQ(l.events.back()["LevelNo"], 2);
  EXPECT_EQ(l.events.back()["Coins"], 100);
  EXPECT_FALSE(firstOf(l.events, "pref", {{"key", "LevelNo"}})) << "the stored level was written anew";
  EXPECT_EQ(storeOf(heroes), kept);

  Ran r = runPinfold({"run", "--pack", "heroes", "--level", "0", "--prefs", folder.string() + "/", "--seconds", "1.5",
                      "--tap", "SheepBadge@0.4", "--tap", "HeroesBadge@1.0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(storeOf(heroes), kept);
  EXPECT_EQ(storeOf((folder / "prefs-sheep.sqlite").string())["LevelNo"], 1);
  EXPECT_EQ(json::parse(slurp((folder / app::kChoiceFile).string())), (json{{"family", "heroes"}}));

  Launched again = launch(data, {});
  EXPECT_EQ(again.from(), "remembered");
  EXPECT_EQ(again.events.back()["LevelNo"], 2);
  EXPECT_EQ(again.events.back()["Coins"], 100);
}

TEST(FamiliesWindow, ARememberedChoiceThatCannotBeUsedOpensTheHeroPairWithOneLine) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: a folder in the file's place
  };
  const Case cases[] = {
      {"not JSON", "sheep\n"},
      {"no family in it", R"({"pack": "sheep"})"},
      {"a number", R"({"family": 2})"},
      {"a family the game lacks", R"({"family": "goats"})"},
      {"a name with a line break", "{\"family\": \"she\\nep\"}"},
      {"far too big", "{\"family\": \"sheep\", \"x\": \"" + std::string(10000, 'x') + "\"}"},
      {"a folder", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch s;
    const fs::path data = s.dir() / "data";
    const fs::path folder = data / "Pinfold" / "Pinfold";
    fs::create_directories(folder);
    const std::string choice = (folder / app::kChoiceFile).string();
    if (c.bytes.empty()) fs::create_directories(choice);
    else spill(choice, c.bytes);

    Launched l = launch(data, {});
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.pack(), "heroes");
    ASSERT_EQ(l.errLines.size(), 1u) << (l.errLines.empty() ? "" : l.errLines[1]);
    EXPECT_NE(l.errLines[0].find(app::kChoiceFile), std::string::npos) << l.errLines[0];
    EXPECT_NE(l.errLines[0].find("the hero pair opens"), std::string::npos) << l.errLines[0];
    int logged = 0;
    for (auto& e : l.events) logged += e["ev"] == "log" && e["level"] == "error";
    EXPECT_EQ(logged, 1);
    EXPECT_FALSE(fs::exists(folder / "prefs-sheep.sqlite"));
  }
}

}  // namespace
}  // namespace pf::test
