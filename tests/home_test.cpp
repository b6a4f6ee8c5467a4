// The home screen and the player's stored preferences, through real headless
// plays: first start, old saves, the three switches, the music that carries
// on through the levels, the back key, the privacy link, and a store that
// keeps every write through kills and across runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TraceHelpers.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/SqlitePrefs.h"
#include "engine/Trace.h"
#include "engine/UI.h"
#include "game/ads/Admob.h"
#include "game/flow/HomeMamanger.h"
#include "game/flow/PremiumFeaturesManager.h"

namespace fs = std::filesystem;
using namespace pf;
using namespace pf::test;

namespace {

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "pinfold-home-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<json> parseLines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

// Audio calls as the real backend would get them.
struct AudioCall {
  std::string what;  // "play", "stop", "volume"
  int voice;
  std::string clip;
  float volume;
};

class AudioLog : public AudioService {
 public:
  explicit AudioLog(std::vector<AudioCall>& calls) : calls_(calls) {}
  void play(int voice, const std::string& clip, float volume, bool) override {
    calls_.push_back({"play", voice, clip, volume});
  }
  void stop(int voice) override { calls_.push_back({"stop", voice, "", 0}); }
  void setVolume(int voice, float volume) override { calls_.push_back({"volume", voice, "", volume}); }

 private:
  std::vector<AudioCall>& calls_;
};

// The game booted on its home screen (or a level), played frame by frame so
// that the scene can be looked at between taps.
class Played {
 public:
  explicit Played(app::RunOptions opt) {
    opt.trace = &out_;
    ok_ = s_.boot(opt, nullptr, error_);
    if (ok_) s_.frame();  // the scene's start hooks
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  Engine& engine() { return s_.engine(); }

  // Taps the active object of that name in the next frame.
  void tap(const std::string& name) {
    EXPECT_TRUE(s_.tap(name)) << "no active object named " << name;
    s_.frame();
  }
  void back() {
    engine().app().setBackPressed(true);
    s_.frame();
    engine().app().setBackPressed(false);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) s_.frame();
  }

  HomeMamanger* home() { return engine().findObjectOfType<HomeMamanger>(); }
  std::string text(const ObjRef& o) {
    auto* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  std::string look(const ObjRef& o) {
    auto* i = o ? o->getComponent<Image>() : nullptr;
    return i ? i->spriteName() : "<no image>";
  }
  AudioSource* music() { return PremiumFeaturesManager::musicSource(); }
  int prefInt(const std::string& k) { return engine().prefs().getInt(k); }

  // Events written since the last call of `since`.
  std::vector<json> since() {
    std::string all = out_.str();
    std::string fresh = all.substr(read_);
    read_ = all.size();
    return parseLines(fresh);
  }
  std::vector<json> events() const { return parseLines(out_.str()); }

 private:
  std::ostringstream out_;
  app::Session s_;
  bool ok_ = false;
  std::string error_;
  size_t read_ = 0;
};

app::RunOptions home(std::vector<std::pair<std::string, std::string>> prefs = {}) {
  app::RunOptions o;
  o.pack = "heroes";
  o.level = 0;
  o.prefs = std::move(prefs);
  return o;
}

int indexOf(const std::vector<json>& evs, const std::string& ev, const json& match = json::object()) {
  for (size_t i = 0; i < evs.size(); ++i) {
    if (evs[i]["ev"] != ev) continue;
    bool ok = true;
    for (auto& [k, v] : match.items())
      if (!evs[i].contains(k) || evs[i][k] != v) ok = false;
    if (ok) return int(i);
  }
  return -1;
}

}  // namespace

TEST(HomeScreen, FreshInstallStartsAtLevelOneWithEverythingOn) {
  TempFolder tmp;
  app::RunOptions opt = home();
  opt.prefsFile = tmp.file("prefs.sqlite");  // nothing there yet
  Played p(opt);
  ASSERT_TRUE(p.ok()) << p.error();

  for (const char* key : {"LevelNo", "ABC", "Sound", "Music", "Haptic"}) EXPECT_EQ(p.prefInt(key), 1) << key;
  EXPECT_FALSE(p.engine().prefs().getString("ads").empty());
  HomeMamanger* h = p.home();
  ASSERT_TRUE(h);
  EXPECT_EQ(p.text(h->Levelno), "Level 1");
  EXPECT_EQ(p.text(h->Coininfo), "0");
  for (const ObjRef* sw : {&h->soundbtn, &h->Haptic, &h->Music}) EXPECT_EQ(p.look(*sw), "SwitchOn");
  ASSERT_TRUE(p.music());
  EXPECT_FLOAT_EQ(p.music()->volume, 0.5f);
  EXPECT_TRUE(p.music()->isPlaying());
  EXPECT_EQ(p.engine().app().targetFrameRate(), 60);
  EXPECT_TRUE(p.engine().app().keepAwake());
  EXPECT_FALSE(h->Settingspopup->activeSelf());

  p.since();
  p.tap("Play");
  auto evs = p.since();
  int tapSound = indexOf(evs, "sound", {{"method", "onButtonTap"}});
  int tick = indexOf(evs, "haptic", {{"kind", "selection"}});
  int scene = indexOf(evs, "scene");
  ASSERT_GE(scene, 0);
  EXPECT_EQ(evs[size_t(scene)]["index"], 1);
  EXPECT_GE(tapSound, 0);
  EXPECT_LT(tapSound, tick);
  EXPECT_LT(tick, scene);
}

TEST(HomeScreen, StoredLevelShownAndPlayed) {
  struct Case {
    int stored, shown, afterCreate;
  };
  // Past the last level (an old save) starts over; 30 itself is a real level.
  for (Case c : {Case{31, 1, 1}, Case{1000, 1, 1}, Case{30, 30, 30}, Case{7, 7, 7}}) {
    SCOPED_TRACE("LevelNo " + std::to_string(c.stored));
    TempFolder tmp;
    const std::string path = tmp.file("prefs.sqlite");
    {
      auto store = SqlitePrefs::open(path);
      store->setInt("ABC", 1);
      store->setInt("LevelNo", c.stored);
      store->setInt("Coins", 2450);
    }
    app::RunOptions opt = home();
    opt.prefsFile = path;
    Played p(opt);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p.text(p.home()->Levelno), "Level " + std::to_string(c.shown));
    EXPECT_EQ(p.text(p.home()->Coininfo), "2450");
    EXPECT_EQ(p.prefInt("LevelNo"), c.afterCreate);
    EXPECT_EQ(SqlitePrefs::open(path)->getInt("LevelNo"), c.afterCreate);  // on disk, not only in memory
  }

  // Play loads the level number that was reset.
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  {
    auto store = SqlitePrefs::open(path);
    store->setInt("ABC", 1);
    store->setInt("LevelNo", 31);
  }
  app::RunOptions opt = home();
  opt.prefsFile = path;
  opt.taps = {{"Play", 0.5}};
  opt.seconds = 1;
  Traced r = traced(opt);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
  EXPECT_TRUE(r.first("scene", {{"index", 1}}));
  EXPECT_EQ(r.result.levelNo, 1);
}

TEST(HomeScreen, SwitchesToggleStoreAndGiveFeedbackInTheirOrder) {
  struct Case {
    const char* button;
    const char* key;
    int before, after;
    bool tapSound, tick;  // heard / felt on this press
    bool soundAfterPref, tickAfterPref;
  };
  // Sound: the tick comes first, the tap sound after the switch (heard only
  // when sound has just come on). Haptics: the tap sound first, the tick
  // after the switch (felt only when haptics have just come on). Music: both
  // before the switch. Only exactly 1 counts as on.
  const Case cases[] = {
      {"SoundButton", "Sound", 1, 0, false, true, false, false},
      {"SoundButton", "Sound", 0, 1, true, true, true, false},
      {"SoundButton", "Sound", 2, 1, true, true, true, false},
      {"HapticButton", "Haptic", 1, 0, true, false, false, false},
      {"HapticButton", "Haptic", 0, 1, true, true, false, true},
      {"HapticButton", "Haptic", 5, 1, true, true, false, true},
      {"MusicButton", "Music", 1, 0, true, true, false, false},
      {"MusicButton", "Music", 0, 1, true, true, false, false},
      {"MusicButton", "Music", 2, 1, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.before));
    Played p(home({{"ads", "written"}, {"ABC", "1"}, {"LevelNo", "3"}, {"Sound", "1"}, {"Music", "1"},
                   {"Haptic", "1"}, {c.key, std::to_string(c.before)}}));
    ASSERT_TRUE(p.ok()) << p.error();
    HomeMamanger* h = p.home();
    const ObjRef& sw = std::string(c.key) == "Sound" ? h->soundbtn : std::string(c.key) == "Haptic" ? h->Haptic : h->Music;
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->name, c.button);
    EXPECT_EQ(p.look(sw), c.before == 1 ? "SwitchOn" : "SwitchOff");

    p.tap("SettingsOpen");
    EXPECT_TRUE(h->Settingspopup->activeSelf());
    p.since();
    p.tap(c.button);
    auto evs = p.since();
    int pref = indexOf(evs, "pref", {{"key", c.key}});
    ASSERT_GE(pref, 0);
    EXPECT_EQ(evs[size_t(pref)]["value"], c.after);
    EXPECT_EQ(p.prefInt(c.key), c.after);
    EXPECT_EQ(p.look(sw), c.after == 1 ? "SwitchOn" : "SwitchOff");

    int sound = indexOf(evs, "sound", {{"method", "onButtonTap"}});
    int tick = indexOf(evs, "haptic", {{"kind", "selection"}});
    EXPECT_EQ(sound >= 0, c.tapSound);
    EXPECT_EQ(tick >= 0, c.tick);
    if (sound >= 0) {
      EXPECT_EQ(sound > pref, c.soundAfterPref);
    }
    if (tick >= 0) {
      EXPECT_EQ(tick > pref, c.tickAfterPref);
    }
    EXPECT_EQ(int(std::count_if(evs.begin(), evs.end(), [](auto& e) { return e["ev"] == "sound"; })), c.tapSound ? 1 : 0);
  }
}

TEST(HomeScreen, MusicSwitchSetsTheCarrierVolumeAndTheMusicRunsOn) {
  Played p(home({{"ads", "written"}, {"ABC", "1"}, {"LevelNo", "1"}, {"Sound", "1"}, {"Haptic", "1"}, {"Music", "2"}}));
  ASSERT_TRUE(p.ok()) << p.error();
  HomeMamanger* h = p.home();
  AudioSource* music = p.music();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->gameObject()->parent(), PremiumFeaturesManager::Instance()->gameObject());
  EXPECT_EQ(p.look(h->Music), "SwitchOff");
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  EXPECT_TRUE(music->isPlaying());  // silent, not stopped

  p.tap("SettingsOpen");
  p.tap("MusicButton");
  EXPECT_EQ(p.prefInt("Music"), 1);
  EXPECT_EQ(p.look(h->Music), "SwitchOn");
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  p.tap("MusicButton");
  EXPECT_EQ(p.prefInt("Music"), 0);
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  EXPECT_TRUE(music->isPlaying());
}

TEST(HomeScreen, ReturningHomeKeepsOneMusicCarrierAndOneAdManager) {
  std::vector<AudioCall> calls;  // outlives the game, whose teardown stops its sources
  Played p(home());
  ASSERT_TRUE(p.ok()) << p.error();
  p.engine().setAudio(std::make_unique<AudioLog>(calls));
  Ref<PremiumFeaturesManager> carrier(PremiumFeaturesManager::Instance());
  Ref<Admob> ads(Admob::Instance());
  AudioSource* music = p.music();
  ASSERT_TRUE(carrier && ads && music);
  Ref<AudioSource> musicRef(music);

  p.tap("SettingsOpen");
  p.tap("MusicButton");  // off: the level plays silently
  p.tap("SettingsClose");
  p.tap("Play");
  p.frames(30);
  ASSERT_EQ(p.engine().sceneIndex(), 1);
  EXPECT_TRUE(musicRef.exists());
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  EXPECT_TRUE(music->isPlaying());

  for (int round = 0; round < 2; ++round) {
    p.tap("LevelHome");
    p.frames(5);
    ASSERT_EQ(p.engine().sceneIndex(), 0);
    EXPECT_EQ(PremiumFeaturesManager::Instance(), carrier.get());
    EXPECT_EQ(Admob::Instance(), ads.get());
    EXPECT_EQ(p.engine().findObjectsOfType<PremiumFeaturesManager>().size(), 1u);
    EXPECT_EQ(p.engine().findObjectsOfType<Admob>().size(), 1u);
    EXPECT_EQ(p.music(), music);
    p.tap("Play");
    p.frames(5);
  }
  EXPECT_TRUE(music->isPlaying());

  // The music was never started again nor stopped; the copies that each
  // home scene brings never made a sound. Only its volume changed.
  int volumeVoice = -1;
  for (const AudioCall& c : calls)
    if (c.what == "volume") volumeVoice = c.voice;
  ASSERT_NE(volumeVoice, -1);
  for (const AudioCall& c : calls) {
    EXPECT_NE(c.clip, "HomeMusic") << "music started again on voice " << c.voice;
    if (c.what == "stop") {
      EXPECT_NE(c.voice, volumeVoice) << "music stopped";
    }
    if (c.what == "volume") {
      EXPECT_EQ(c.voice, volumeVoice);
      EXPECT_FLOAT_EQ(c.volume, 0.f);
    }
  }
}

TEST(HomeScreen, BackKeyQuitsOnlyWhileTheSettingsPopupIsClosed) {
  struct Case {
    const char* what;
    std::vector<app::TapSpec> taps;
    std::vector<double> backs;
    double quitAt;  // -1: the game goes on
  };
  const Case cases[] = {
      {"popup closed", {}, {0.5}, 0.5},
      {"popup open", {{"SettingsOpen", 0.2}}, {0.5, 0.8}, -1},
      {"popup closed again", {{"SettingsOpen", 0.2}, {"SettingsClose", 0.6}}, {0.5, 1.0}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::RunOptions opt = home();
    opt.taps = c.taps;
    opt.backs = c.backs;
    opt.seconds = 2;
    Traced r = traced(opt);
    ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
    const json* quit = r.first("quit");
    if (c.quitAt < 0) {
      EXPECT_FALSE(quit);
      EXPECT_NEAR(r.result.endTime, 2, 1e-6);
    } else {
      ASSERT_TRUE(quit);
      EXPECT_NEAR((*quit)["t"].get<double>(), c.quitAt, 1.0 / 60 + 1e-6);
      EXPECT_EQ(r.count("quit"), 1);
      EXPECT_LT(r.result.endTime, c.quitAt + 2.0 / 60);  // the run ends as the window would
    }
  }
}

TEST(HomeScreen, PrivacyLinkOpensOnlyWebAddresses) {
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://pinfold.example.org/privacy", true},
      {"http://example.org/p?lang=en", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"ftp://example.org/privacy", false},
  };
  TempFolder tmp;
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.url + "\"");
    const std::string settings = tmp.file("settings.json");
    writeFile(settings, json{{"privacyPolicyUrl", c.url}}.dump());
    app::RunOptions opt = home();
    opt.settingsFile = settings;
    opt.taps = {{"SettingsOpen", 0.2}, {"PrivacyPolicy", 0.4}};
    opt.seconds = 1;
    Traced r = traced(opt);
    ASSERT_EQ(r.result.exitCode, 0) << r.result.error;
    const json* tap = r.first("tap", {{"object", "PrivacyPolicy"}});
    ASSERT_TRUE(tap);
    EXPECT_EQ(r.count("sound", {{"method", "onButtonTap"}}), 2);  // the gear and the link
    EXPECT_EQ(r.count("haptic", {{"kind", "selection"}}), 2);
    const json* opened = r.first("log", {{"level", "info"}, {"text", "opening " + c.url}});
    int refusals = 0;
    for (auto& e : r.all("log"))
      if (e["level"] == "error" && e["text"].get<std::string>().find("refused to open") != std::string::npos) ++refusals;
    EXPECT_EQ(opened != nullptr, c.opens);
    EXPECT_EQ(refusals, c.opens ? 0 : 1);
  }

  // Without a settings file the compiled-in address opens.
  app::RunOptions opt = home();
  opt.taps = {{"SettingsOpen", 0.2}, {"PrivacyPolicy", 0.4}};
  opt.seconds = 1;
  Traced r = traced(opt);
  EXPECT_TRUE(r.first("log", {{"level", "info"}, {"text", "opening https://pinfold.example.org/privacy"}}));
}

TEST(HomeScreen, CorruptedStoreGivesAFreshStartAndIsKeptBeside) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  // A store of ours whose pages were scribbled over: its header survives.
  const std::string garbage = std::string("SQLite format 3\0", 16) + std::string(3000, '\x7f');
  writeFile(path, garbage);
  app::RunOptions opt = home();
  opt.prefsFile = path;
  Played p(opt);
  ASSERT_TRUE(p.ok()) << p.error();

  auto evs = p.events();
  int logged = indexOf(evs, "log", {{"level", "error"}});
  ASSERT_GE(logged, 0);
  EXPECT_NE(evs[size_t(logged)]["text"].get<std::string>().find("moved it to"), std::string::npos);
  EXPECT_LT(logged, indexOf(evs, "pref"));  // said before the fresh store is written
  EXPECT_EQ(p.text(p.home()->Levelno), "Level 1");
  EXPECT_EQ(p.text(p.home()->Coininfo), "0");

  std::vector<fs::path> beside;
  for (auto& e : fs::directory_iterator(tmp.dir()))
    if (e.path().filename().string().rfind("prefs.sqlite.broken-", 0) == 0) beside.push_back(e.path());
  ASSERT_EQ(beside.size(), 1u);
  EXPECT_EQ(readFile(beside[0].string()), garbage);
  EXPECT_EQ(SqlitePrefs::open(path)->getInt("LevelNo"), 1);
}

TEST(HomeScreen, StoredPreferencesCarryOverToTheNextRun) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");

  // First run: sound and music off, then level 1 played to its clear popup.
  app::RunOptions first = home();
  first.prefsFile = path;
  first.taps = {{"SettingsOpen", 0.2}, {"SoundButton", 0.4}, {"MusicButton", 0.6}, {"SettingsClose", 0.8},
                {"Play", 1.0}, {"PinParent1", 1.5}};
  first.seconds = 7;
  Traced a = traced(first);
  ASSERT_EQ(a.result.exitCode, 0) << a.result.error;
  ASSERT_EQ(a.result.outcome, "clear");
  EXPECT_EQ(a.result.levelNo, 2);

  // Second run on the same file: nothing is written, the home screen shows
  // what the first run left.
  app::RunOptions second = home();
  second.prefsFile = path;
  Played p(second);
  ASSERT_TRUE(p.ok()) << p.error();
  p.frames(10);
  EXPECT_EQ(indexOf(p.events(), "pref"), -1);
  HomeMamanger* h = p.home();
  EXPECT_EQ(p.text(h->Levelno), "Level 2");
  EXPECT_EQ(p.look(h->soundbtn), "SwitchOff");
  EXPECT_EQ(p.look(h->Music), "SwitchOff");
  EXPECT_EQ(p.look(h->Haptic), "SwitchOn");
  EXPECT_FLOAT_EQ(p.music()->volume, 0.f);
  EXPECT_EQ(p.prefInt("Sound"), 0);
  EXPECT_EQ(p.prefInt("Music"), 0);
  EXPECT_EQ(p.prefInt("ABC"), 1);
}

// --- the game killed while it writes ------------------------------------------

namespace {

// Starts the game binary with its trace on a pipe; returns the pid and the
// read end.
pid_t startGame(const std::vector<std::string>& args, int& readEnd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    close(fds[0]);
    close(fds[1]);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    static std::string bin = PINFOLD_BIN;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

void readAll(int fd, std::string& into) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    into.append(buf, size_t(n));
  }
}

// The pref events among the complete lines of a trace.
std::vector<json> prefWrites(const std::string& out) {
  std::vector<json> writes;
  size_t end = out.rfind('\n');
  if (end == std::string::npos) return writes;
  for (const json& e : parseLines(out.substr(0, end + 1)))
    if (e["ev"] == "pref") writes.push_back(e);
  return writes;
}

// The store's content after the first `n` writes.
std::map<std::string, json> stateAfter(const std::vector<json>& writes, size_t n) {
  std::map<std::string, json> s;
  for (size_t i = 0; i < n && i < writes.size(); ++i) s[writes[i]["key"]] = writes[i]["value"];
  return s;
}

std::map<std::string, json> stored(Prefs& p, const std::vector<json>& writes) {
  std::map<std::string, json> s;
  for (const json& w : writes) {
    std::string k = w["key"];
    if (w["value"].is_string()) {
      std::string v = p.getString(k);
      if (!v.empty()) s[k] = v;
    } else {
      int v = p.getInt(k);
      if (v != 0) s[k] = v;
    }
  }
  return s;
}

std::map<std::string, json> withoutZeros(std::map<std::string, json> s) {
  for (auto it = s.begin(); it != s.end();)
    if (it->second == 0 || it->second == "") it = s.erase(it);
    else ++it;
  return s;
}

}  // namespace

TEST(HomeScreen, KilledWhileWritingKeepsEveryWriteThatReturned) {
  TempFolder tmp;
  const std::string path = tmp.file("prefs.sqlite");
  // A play that writes all along: first-start defaults, a run of switch
  // taps, then level 1 to its clear popup and the level number.
  std::vector<std::string> args = {"run", "--pack", "heroes", "--level", "0", "--prefs", path,
                                   "--seconds", "5", "--trace", "-", "--tap", "SettingsOpen@0.05"};
  const char* switches[] = {"MusicButton", "SoundButton", "HapticButton"};
  for (int i = 0; i < 24; ++i) {
    char tap[64];
    std::snprintf(tap, sizeof tap, "%s@%.3f", switches[i % 3], 0.1 + i * 0.02);
    args.insert(args.end(), {"--tap", tap});
  }
  args.insert(args.end(), {"--tap", "SettingsClose@0.7", "--tap", "Play@0.8", "--tap", "PinParent1@1.2"});

  // One play on a fresh file, killed `killAfter` after its first trace line
  // (the game is up and writing by then), or left to finish when negative.
  // `span` receives the time from that first line to the end of the trace.
  using us = std::chrono::microseconds;
  auto play = [&](us killAfter, bool& killed, us* span = nullptr) {
    fs::remove(path);
    int fd = -1;
    pid_t pid = startGame(args, fd);
    EXPECT_GT(pid, 0);
    std::string out;
    pollfd pfd{fd, POLLIN, 0};
    poll(&pfd, 1, 10000);
    auto first = std::chrono::steady_clock::now();
    killed = false;
    if (killAfter.count() >= 0) {
      std::this_thread::sleep_for(killAfter);
      killed = kill(pid, SIGKILL) == 0;
    }
    readAll(fd, out);
    if (span) *span = std::chrono::duration_cast<us>(std::chrono::steady_clock::now() - first);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    if (killed) killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return out;
  };
  // The whole play, unkilled: the writes in order, and how long they
  // usually take (a busy disk can stall one play).
  bool killed = false;
  const std::vector<json> all = prefWrites(play(us(-1), killed));
  std::vector<us> spans(3);
  for (us& span : spans) ASSERT_EQ(prefWrites(play(us(-1), killed, &span)), all);
  std::sort(spans.begin(), spans.end());
  const us whole = spans[1];
  ASSERT_GE(all.size(), 30u);
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const json& w) { return w["key"] == "LevelNo" && w["value"] == 2; }))
      << "the level was not cleared";

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", the writes take " + std::to_string(whole.count()) + " us");
  std::mt19937 rng(seed);
  std::uniform_int_distribution<long> delay(0, long(whole.count()) * 11 / 10 + 1);
  int midway = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<json> seen = prefWrites(play(us(delay(rng)), killed));
    // The same play writes the same values in the same order.
    ASSERT_LE(seen.size(), all.size());
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], all[i]) << "write " << i;

    std::string note;
    int errors = Log::errorCount();
    auto store = SqlitePrefs::open(path, &note);
    EXPECT_EQ(note, "") << "the store did not survive the kill";
    EXPECT_EQ(Log::errorCount(), errors);
    // Every write that was reported is there; at most the one in flight
    // when the kill came is there too.
    auto now = stored(*store, all);
    auto reported = withoutZeros(stateAfter(all, seen.size()));
    auto inFlight = withoutZeros(stateAfter(all, seen.size() + 1));
    EXPECT_TRUE(now == reported || now == inFlight) << seen.size() << " writes reported";
    if (killed && !seen.empty() && seen.size() < all.size()) ++midway;
  }
  // Enough kills must land among the writes, or this proved nothing.
  EXPECT_GE(midway, 5);
}

TEST(HomeScreen, CommandLineTakesSettingsAndTheBackKey) {
  TempFolder tmp;
  const std::string settings = tmp.file("settings.json");
  writeFile(settings, R"({"privacyPolicyUrl": "https://example.org/our-privacy"})");
  auto runGame = [&](std::vector<std::string> args, int& status) {
    int fd = -1;
    pid_t pid = startGame(args, fd);
    std::string out;
    readAll(fd, out);
    close(fd);
    waitpid(pid, &status, 0);
    return out;
  };
  int status = 0;
  std::string out = runGame({"run", "--pack", "heroes", "--level", "0", "--settings", settings, "--tap",
                             "SettingsOpen@0.1", "--tap", "PrivacyPolicy@0.2", "--tap", "SettingsClose@0.3",
                             "--back", "0.5", "--seconds", "3", "--trace", "-"},
                            status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  auto evs = parseLines(out);
  EXPECT_GE(indexOf(evs, "log", {{"text", "opening https://example.org/our-privacy"}}), 0);
  int quit = indexOf(evs, "quit");
  ASSERT_GE(quit, 0);
  EXPECT_EQ(evs.back()["ev"], "end");
  EXPECT_LT(evs.back()["t"].get<double>(), 1.0);

  // The settings given before the command count too; a broken file stops the run.
  out = runGame({"--settings", settings, "run", "--pack", "heroes", "--level", "0", "--tap", "SettingsOpen@0.1",
                 "--tap", "PrivacyPolicy@0.2", "--seconds", "1", "--trace", "-"},
                status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GE(indexOf(parseLines(out), "log", {{"text", "opening https://example.org/our-privacy"}}), 0);
  writeFile(settings, R"({"privacyPolicyUrl": 7})");
  runGame({"run", "--pack", "heroes", "--level", "0", "--settings", settings, "--seconds", "1"}, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  runGame({"run", "--pack", "heroes", "--level", "0", "--back", "-1", "--seconds", "1"}, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

TEST(HomeScreen, SwitchingFamiliesKeepsTheMusicCarrierAndTheAdManagerAndTakesEachFamilysSwitches) {
  std::vector<AudioCall> calls;
  Played p(home());
  ASSERT_TRUE(p.ok()) << p.error();
  p.engine().setAudio(std::make_unique<AudioLog>(calls));
  Ref<PremiumFeaturesManager> carrier(PremiumFeaturesManager::Instance());
  Ref<Admob> ads(Admob::Instance());
  AudioSource* music = p.music();
  ASSERT_TRUE(carrier && ads && music);
  auto look = [&](const char* badge) { return p.look(ObjRef(p.engine().find(badge))); };
  EXPECT_EQ(look("HeroesBadge"), "FamilyBadgeLit");
  EXPECT_EQ(look("SheepBadge"), "FamilyBadge");

  // The hero pair's music off; the sheep, a family of their own, start with it on.
  p.tap("SettingsOpen");
  p.tap("MusicButton");
  p.tap("SettingsClose");
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  const std::string played[] = {"sheep", "heroes", "sheep"};
  const float volume[] = {0.5f, 0.f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(played[i]);
    p.tap(played[i] == "sheep" ? "SheepBadge" : "HeroesBadge");
    p.frames(3);
    ASSERT_EQ(p.engine().pack, played[i]);
    ASSERT_EQ(p.engine().sceneIndex(), 0);
    EXPECT_EQ(look(played[i] == "sheep" ? "SheepBadge" : "HeroesBadge"), "FamilyBadgeLit");
    EXPECT_EQ(look(played[i] == "sheep" ? "HeroesBadge" : "SheepBadge"), "FamilyBadge");
    EXPECT_EQ(p.look(p.home()->Music), volume[i] > 0 ? "SwitchOn" : "SwitchOff");
    EXPECT_EQ(PremiumFeaturesManager::Instance(), carrier.get());
    EXPECT_EQ(Admob::Instance(), ads.get());
    EXPECT_EQ(p.engine().findObjectsOfType<PremiumFeaturesManager>().size(), 1u);
    EXPECT_EQ(p.engine().findObjectsOfType<Admob>().size(), 1u);
    EXPECT_EQ(p.music(), music);
    EXPECT_FLOAT_EQ(music->volume, volume[i]);
    EXPECT_TRUE(music->isPlaying());
  }
  // The sheep's level 1 plays on under the same music.
  p.tap("Play");
  p.frames(5);
  EXPECT_EQ(p.engine().sceneIndex(), 1);
  EXPECT_EQ(p.music(), music);
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  // Never started again nor stopped: only its volume followed each family's switch.
  int musicVoice = -1;
  for (const AudioCall& c : calls)
    if (c.what == "volume") musicVoice = c.voice;
  ASSERT_NE(musicVoice, -1);
  for (const AudioCall& c : calls) {
    EXPECT_NE(c.clip, "HomeMusic") << "music started again on voice " << c.voice;
    if (c.what == "stop") EXPECT_NE(c.voice, musicVoice) << "music stopped";
  }
}
