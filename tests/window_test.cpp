// The desktop window as a player finds it: where it opens on screens of
// several sizes, the size and place it keeps, and a session played in a real
// window under Xvfb, driven with xdotool and read back from its trace (a
// focus loss in the middle of a fall, the pause panel's way home, a hidden
// window). Also the window's placement rules and its kept state as tables.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Window.h"
#include "engine/Render.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace pf;
using app::FrameBorders;
using app::ScreenRect;

namespace {

// --- placement rules ------------------------------------------------------------

std::string show(const ScreenRect& r) {
  return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

bool inside(const ScreenRect& r, const ScreenRect& area, const FrameBorders& b) {
  return r.x - b.left >= area.x && r.y - b.top >= area.y && r.x + r.w + b.right <= area.x + area.w &&
         r.y + r.h + b.bottom <= area.y + area.h;
}

TEST(WindowPlacement, TheFirstWindowIsTheLargestPortraitThatFitsWhole) {
  struct Case {
    const char* what;
    ScreenRect usable;
    FrameBorders borders;
    ScreenRect want;
  };
  const Case cases[] = {
      {"a laptop screen", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
      {"a full HD screen", {0, 0, 1920, 1080}, {}, {656, 0, 607, 1080}},
      {"a title bar and a panel", {0, 27, 1366, 741}, {30, 5, 5, 5}, {484, 57, 397, 706}},
      {"a second screen to the right", {1920, 0, 1280, 1024}, {}, {2272, 0, 576, 1024}},
      {"a tall narrow screen", {0, 0, 600, 2000}, {}, {0, 467, 600, 1066}},
  };
  for (const Case& c : cases) {
    ScreenRect r = app::fitPortrait(c.usable, c.borders);
    EXPECT_EQ(r, c.want) << c.what << ": " << show(r);
    EXPECT_TRUE(inside(r, c.usable, c.borders)) << c.what;
  }
}

TEST(WindowPlacement, ARememberedWindowKeepsItsPlaceOrIsMadeToFitWhole) {
  const ScreenRect laptop{0, 0, 1366, 768};
  const FrameBorders frame{30, 4, 4, 4};
  struct Case {
    const char* what;
    ScreenRect saved;
    ScreenRect want;
  };
  const Case cases[] = {
      {"fits as it was", {100, 60, 300, 533}, {100, 60, 300, 533}},
      {"hangs off the right edge", {1200, 60, 300, 533}, {1062, 60, 300, 533}},
      {"above the top, frame and all", {100, 10, 300, 533}, {100, 30, 300, 533}},
      {"kept on a bigger screen", {900, 0, 607, 1080}, {900, 30, 412, 734}},
      {"kept far off to the right", {1500, 0, 607, 1080}, {950, 30, 412, 734}},
      {"a wide window the player chose", {0, 0, 2000, 700}, {4, 30, 1358, 475}},
  };
  for (const Case& c : cases) {
    ScreenRect r = app::fitRemembered(c.saved, laptop, frame);
    EXPECT_EQ(r, c.want) << c.what << ": " << show(r);
    EXPECT_TRUE(inside(r, laptop, frame)) << c.what;
  }
}

TEST(WindowPlacement, TheKeptStateRoundTripsAndAnythingElseIsIgnored) {
  fs::path dir = fs::temp_directory_path() / ("pinfold-winstate-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "window.json").string();
  ASSERT_TRUE(app::writeWindowState(file, {12, -40, 300, 533}));
  ScreenRect r;
  ASSERT_TRUE(app::readWindowState(file, r));
  EXPECT_EQ(r, (ScreenRect{12, -40, 300, 533}));
  EXPECT_FALSE(fs::exists(file + ".tmp"));

  const char* broken[] = {
      "",
      "not json",
      "[1, 2, 3, 4]",
      R"({"x": 1, "y": 2, "width": 300})",
      R"({"x": 1, "y": 2, "width": 0, "height": 533})",
      R"({"x": 1, "y": 2, "width": 300, "height": 99999})",
      R"({"x": "1", "y": 2, "width": 300, "height": 533})",
      R"({"x": 1.5, "y": 2, "width": 300, "height": 533})",
      R"({"x": 1e12, "y": 2, "width": 300, "height": 533})",
  };
  for (const char* text : broken) {
    std::ofstream(file, std::ios::trunc) << text;
    ScreenRect out{7, 7, 7, 7};
    EXPECT_FALSE(app::readWindowState(file, out)) << text;
    EXPECT_EQ(out, (ScreenRect{7, 7, 7, 7})) << text;
  }
  EXPECT_FALSE(app::readWindowState((dir / "missing.json").string(), r));
  fs::remove_all(dir);
}

TEST(WindowCommandLine, AnUnknownLogLevelIsRefusedBeforeAnyWindowOpens) {
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PINFOLD_BIN + " --log loud 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2) << out;
  EXPECT_NE(out.find("--log"), std::string::npos) << out;
}

// What `--report` says of a run of frames: the quantiles are of each
// frame's own work, fps of the frames over the wall time they took.
TEST(WindowReport, SaysTheFramesWorkByQuantileAndTheShareOverAFrameAt60) {
  app::FrameReport r;
  r.firstFrameMs = 97.456;
  for (int i = 1; i <= 20; ++i) r.workMs.push_back(double(i));  // 1 to 20 ms, in order
  r.workMs.push_back(40);
  std::reverse(r.workMs.begin(), r.workMs.end());  // the order they came in does not matter
  r.wallSeconds = 0.35;
  r.peakRssKb = 51200;
  json j = app::describeFrames(r);
  EXPECT_EQ(j["frames"], 21);
  EXPECT_DOUBLE_EQ(j["first_frame_ms"].get<double>(), 97.46);
  EXPECT_DOUBLE_EQ(j["work_median_ms"].get<double>(), 11);
  EXPECT_DOUBLE_EQ(j["work_p95_ms"].get<double>(), 20);
  EXPECT_DOUBLE_EQ(j["work_max_ms"].get<double>(), 40);
  EXPECT_DOUBLE_EQ(j["over_16ms"].get<double>(), 0.238) << "17, 18, 19, 20 and 40 ms of 21 frames";
  EXPECT_DOUBLE_EQ(j["fps"].get<double>(), 60);
  EXPECT_DOUBLE_EQ(j["peak_rss_mb"].get<double>(), 50);

  json none = app::describeFrames({});
  EXPECT_EQ(none["frames"], 0);
  EXPECT_EQ(none["fps"], 0.0);
}

// --- a real window under Xvfb ----------------------------------------------------

bool onPath(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// An X server of a given screen size on a free display.
class Xvfb {
 public:
  Xvfb(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::string fd = std::to_string(fds[1]), screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             (char*)nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs a shell command on the display; returns what it printed.
std::string onDisplay(const Xvfb& x, const std::string& cmd) {
  std::string full = "export DISPLAY=" + x.display() + "; " + cmd + " 2>/dev/null";
  FILE* p = popen(full.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// The game in its window, with a data folder of its own.
class WindowGame {
 public:
  WindowGame(const Xvfb& x, const fs::path& data, std::vector<std::string> args) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", x.display().c_str(), 1);
      setenv("XDG_DATA_HOME", data.c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::vector<char*> argv{const_cast<char*>(PINFOLD_BIN)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(PINFOLD_BIN, argv.data());
      _exit(127);
    }
  }
  ~WindowGame() {
    if (running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool running() {
    if (pid_ <= 0 || done_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      done_ = true;
      status_ = status;
    }
    return !done_;
  }
  // The exit status once it ends by itself, or -1 after `seconds`.
  int waitExit(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (running()) return -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int status_ = 0;
};

struct Geometry {
  std::string id;
  ScreenRect r;
};

// Finds the game's window and reads where it lies.
Geometry findWindow(const Xvfb& x) {
  Geometry g;
  // Under load xdotool has been seen to end at once with nothing found (an X
  // error when a window goes away while it looks): ask again until found.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    std::istringstream ids(onDisplay(x, "timeout 20 xdotool search --sync --onlyvisible --name '^Pinfold$'"));
    std::getline(ids, g.id);
    if (g.id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (g.id.empty() && std::chrono::steady_clock::now() < end);
  if (g.id.empty()) return g;
  std::map<std::string, int> v;
  std::istringstream lines(onDisplay(x, "xdotool getwindowgeometry --shell " + g.id));
  for (std::string line; std::getline(lines, line);)
    if (auto eq = line.find('='); eq != std::string::npos) v[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  g.r = {v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]};
  return g;
}

// Waits for the window, then for the second in which it settles: what the
// player does counts from then on.
Geometry settledWindow(const Xvfb& x) {
  if (findWindow(x).id.empty()) return {};
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  return findWindow(x);
}

struct WindowTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    dir = fs::temp_directory_path() / ("pinfold-window-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  fs::path stateFile() const { return dir / "data" / "Pinfold" / "Pinfold" / "window.json"; }
  std::vector<std::string> args() const { return {"--prefs", (dir / "prefs.sqlite").string()}; }
};

struct Screen {
  int w, h;
};

class WindowFits : public WindowTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(WindowFits, OpensWholeOnTheScreenAndKeepsWhereThePlayerPutsIt) {
  const Screen s = GetParam();
  Xvfb x(s.w, s.h);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const ScreenRect screen{0, 0, s.w, s.h};
  {
    WindowGame game(x, dir / "data", args());
    Geometry g = settledWindow(x);
    ASSERT_FALSE(g.id.empty()) << "no window";
    EXPECT_TRUE(inside(g.r, screen, {})) << show(g.r);
    EXPECT_EQ(g.r.h, s.h) << "as tall as the screen: " << show(g.r);
    EXPECT_EQ(g.r.w, s.h * 9 / 16) << show(g.r);
    EXPECT_NEAR(g.r.x, (s.w - g.r.w) / 2, 1) << "centred";

    // The player makes it smaller and moves it; the back key on the home
    // screen ends the game, which keeps both.
    onDisplay(x, "xdotool windowsize " + g.id + " 300 533 windowmove " + g.id + " 50 60");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    onDisplay(x, "xdotool key --window " + g.id + " Escape");
    ASSERT_EQ(game.waitExit(10), 0);
  }
  ScreenRect kept;
  ASSERT_TRUE(app::readWindowState(stateFile().string(), kept));
  EXPECT_EQ(kept, (ScreenRect{50, 60, 300, 533}));
  {
    WindowGame game(x, dir / "data", args());
    Geometry g = settledWindow(x);
    EXPECT_EQ(g.r, (ScreenRect{50, 60, 300, 533})) << show(g.r);
  }
  // Kept on a screen bigger than this one: shrunk and moved to lie whole.
  ASSERT_TRUE(app::writeWindowState(stateFile().string(), {s.w - 100, -50, 1200, 2133}));
  {
    WindowGame game(x, dir / "data", args());
    Geometry g = settledWindow(x);
    EXPECT_TRUE(inside(g.r, screen, {})) << show(g.r);
    EXPECT_EQ(g.r.h, s.h) << show(g.r);
    EXPECT_NEAR(double(g.r.w) / g.r.h, 1200.0 / 2133, 0.01) << show(g.r);
  }
}

INSTANTIATE_TEST_SUITE_P(Xvfb, WindowFits, ::testing::Values(Screen{1366, 768}, Screen{1920, 1080}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

// The session's trace as the window writes it, read while it runs.
struct LiveTrace {
  std::string path;
  std::vector<json> events() const {
    std::vector<json> v;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line.back() != '}') continue;  // a line still being written
      v.push_back(json::parse(line, nullptr, false));
    }
    return v;
  }
  // Waits for an event of that kind whose fields include `match`, from the
  // `from`th event on (a scene or a pause may come more than once).
  const json* waitFor(const std::string& ev, const json& match, double seconds, std::vector<json>& seen,
                      size_t from = 0) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      seen = events();
      for (size_t i = from; i < seen.size(); ++i) {
        json& e = seen[i];
        if (!e.is_object() || e["ev"] != ev) continue;
        bool ok = true;
        for (auto& [k, v] : match.items())
          if (!e.contains(k) || e[k] != v) ok = false;
        if (ok) return &e;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
    return nullptr;
  }
};

std::string click(const Geometry& g, Vec2 canvas) {
  Vec2 p = ScreenFit(g.r.w, g.r.h).canvasToPixel(canvas);
  return "xdotool mousemove --window " + g.id + " " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) +
         " click 1";
}

size_t indexOf(const std::vector<json>& ev, const std::string& kind, const json& match = json::object()) {
  for (size_t i = 0; i < ev.size(); ++i) {
    if (ev[i]["ev"] != kind) continue;
    bool ok = true;
    for (auto& [k, v] : match.items())
      if (!ev[i].contains(k) || ev[i][k] != v) ok = false;
    if (ok) return i;
  }
  return ev.size();
}

TEST_F(WindowTest, EndsAfterTheFramesAskedAndReportsThem) {
  Xvfb x(1366, 768);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  std::string cmd = "export DISPLAY=" + x.display() + " XDG_DATA_HOME='" + (dir / "data").string() +
                    "' SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy; timeout 60 " + PINFOLD_BIN + " --prefs '" +
                    (dir / "prefs.sqlite").string() + "' --frames 30 --report 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  ASSERT_EQ(WEXITSTATUS(status), 0) << out;
  // The report is the last line; the ads network may have spoken before it.
  while (!out.empty() && out.back() == '\n') out.pop_back();
  json j = json::parse(out.substr(out.rfind('\n') + 1), nullptr, false);
  ASSERT_TRUE(j.is_object()) << out;
  EXPECT_EQ(j["frames"], 30);
  EXPECT_GT(j["first_frame_ms"].get<double>(), 0);
  EXPECT_GT(j["work_median_ms"].get<double>(), 0);
  EXPECT_GE(j["work_max_ms"].get<double>(), j["work_p95_ms"].get<double>());
  EXPECT_GT(j["peak_rss_mb"].get<double>(), 1);
}

TEST_F(WindowTest, ItsTraceShowsAFocusLossHoldingAFallAndThePausePanelsWayHome) {
  Xvfb x(1366, 768);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  LiveTrace trace{(dir / "session.jsonl").string()};
  std::vector<std::string> a = args();
  a.insert(a.end(), {"--trace", trace.path});
  WindowGame game(x, dir / "data", a);
  Geometry g = settledWindow(x);
  ASSERT_FALSE(g.id.empty()) << "no window";
  const std::string root = onDisplay(x, "xdotool search --maxdepth 0 --name ''");
  ASSERT_FALSE(root.empty());
  std::vector<json> ev;

  // Play, then level 1's pin (the pin's own knob, at its place in the scene).
  onDisplay(x, click(g, {0, -80}));
  ASSERT_TRUE(trace.waitFor("scene", {{"index", 1}}, 10, ev)) << "Play did not load level 1";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Lanko falls for under a second: the window loses the focus a tenth of a
  // second after the pull, from the same shell, so that a loaded machine
  // starting a new process cannot let him land first.
  onDisplay(x, click(g, WorldView{{0, 0}, 4.5f}.worldToCanvas({-1.66f, 1.5f})) + " && sleep 0.1 && xdotool windowfocus " +
                   root);
  ASSERT_TRUE(trace.waitFor("static", {{"class", "Lv1"}, {"name", "pin1"}}, 5, ev)) << "the pin was not pulled";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  onDisplay(x, "xdotool windowfocus " + g.id);
  ASSERT_TRUE(trace.waitFor("outcome", {{"result", "clear"}}, 10, ev)) << "level 1 was not cleared";

  size_t pull = indexOf(ev, "static", {{"class", "Lv1"}, {"name", "pin1"}});
  size_t lost = indexOf(ev, "pause", {{"reason", "focus"}});
  size_t back = indexOf(ev, "resume", {{"reason", "focus"}});
  size_t landed = indexOf(ev, "static", {{"class", "Lv1"}, {"name", "LankoBase"}});
  ASSERT_LT(back, ev.size()) << "no focus loss in the trace";
  EXPECT_LT(pull, lost);
  EXPECT_LT(back, landed) << "the focus came back before Lanko landed";
  EXPECT_EQ(ev[lost]["t"], ev[back]["t"]) << "game time stood still";
  EXPECT_GT(ev[back]["seconds"].get<double>(), 1.0);
  // Only the ads network, whose clock runs on, has anything to say meanwhile.
  for (size_t i = lost + 1; i < back; ++i)
    if (ev[i]["ev"] != "ad" && ev[i]["ev"] != "log") ADD_FAILURE() << "while out of focus: " << ev[i].dump();
  // The fall takes its own game time, as in a headless run (0.917 s), the
  // second and a half out of focus aside.
  double fall = ev[landed]["t"].get<double>() - ev[pull]["t"].get<double>();
  EXPECT_NEAR(fall, 0.917, 0.15);

  // The back key opens the pause panel; its home button goes home.
  onDisplay(x, "xdotool key --window " + g.id + " Escape");
  ASSERT_TRUE(trace.waitFor("pause", {{"reason", "panel"}}, 5, ev)) << "no pause panel";
  EXPECT_LT(indexOf(ev, "show", {{"object", "LevelFrame/PauseCanvas/PausePanel"}}), ev.size());
  const size_t panel = ev.size();
  onDisplay(x, click(g, {0, 40 - 300}));
  ASSERT_TRUE(trace.waitFor("scene", {{"index", 0}}, 5, ev, panel)) << "the panel's home button did not go home";
  EXPECT_LT(indexOf(ev, "tap", {{"object", "PauseHome"}, {"accepted", true}}), ev.size());

  // The interstitial on the way home holds the game until the player closes it.
  if (trace.waitFor("pause", {{"reason", "ad"}}, 2, ev)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // it may be closed after 2 s
    onDisplay(x, click(g, {AdLayout::kCloseX, AdLayout::kCloseY}));
    ASSERT_TRUE(trace.waitFor("resume", {{"reason", "ad"}}, 5, ev)) << "the interstitial did not close";
  }
  // Hidden, the home screen holds too.
  onDisplay(x, "xdotool windowunmap " + g.id);
  ASSERT_TRUE(trace.waitFor("pause", {{"reason", "hidden"}}, 5, ev));
  onDisplay(x, "xdotool windowmap " + g.id + " windowfocus " + g.id);
  ASSERT_TRUE(trace.waitFor("resume", {{"reason", "hidden"}}, 5, ev));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  onDisplay(x, "xdotool key --window " + g.id + " Escape");
  EXPECT_EQ(game.waitExit(10), 0) << "the back key on the home screen ends the game";
  ev = trace.events();
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.back()["ev"], "end");
  EXPECT_EQ(ev.back()["outcome"], "clear") << "the last level played";
  EXPECT_EQ(ev.back()["LevelNo"], 1) << "home before the clear popup opened: the level is not stored as won";
}

// Where a headless picture of a level at this window's size draws an object
// `seconds` into the level: the centre of its box, in the window's pixels.
bool drawnAt(const Geometry& g, const std::string& pack, int level, double seconds, const std::string& path,
             const fs::path& scratch, Vec2& out) {
  const std::string boxes = (scratch / "boxes.json").string();
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + PINFOLD_BIN + "' shot --pack " +
                    pack + " --level " + std::to_string(level) + " --at " + std::to_string(seconds) + " --width " +
                    std::to_string(g.r.w) + " --height " + std::to_string(g.r.h) + " --boxes '" + boxes +
                    "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  std::ifstream in(boxes);
  json j = json::parse(in, nullptr, false);
  if (!j.is_object()) return false;
  for (auto& b : j["boxes"])
    if (b["path"] == path) {
      out = {b["x"].get<float>() + b["width"].get<float>() / 2, b["y"].get<float>() + b["height"].get<float>() / 2};
      return true;
    }
  return false;
}

TEST_F(WindowTest, ThePlayerPicksTheSheepPlaysTheirFirstLevelAndTheNextLaunchOpensOnThem) {
  Xvfb x(1366, 768);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const fs::path stores = dir / "data" / "Pinfold" / "Pinfold";
  LiveTrace trace{(dir / "session.jsonl").string()};
  std::vector<json> ev;
  {
    WindowGame game(x, dir / "data", {"--trace", trace.path});
    Geometry g = settledWindow(x);
    ASSERT_FALSE(g.id.empty()) << "no window";
    ASSERT_TRUE(trace.waitFor("pack", {{"pack", "heroes"}, {"from", "default"}}, 5, ev)) << "a first launch: the hero pair";

    onDisplay(x, click(g, {236, -335}));  // the sheep's badge
    ASSERT_TRUE(trace.waitFor("pack", {{"pack", "sheep"}}, 5, ev)) << "the badge did not switch families";
    EXPECT_LT(indexOf(ev, "tap", {{"object", "SheepBadge"}, {"accepted", true}}), ev.size());
    ASSERT_TRUE(trace.waitFor("scene", {{"index", 0}}, 5, ev, indexOf(ev, "pack", {{"pack", "sheep"}})))
        << "no sheep home screen";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    onDisplay(x, click(g, {0, -80}));
    ASSERT_TRUE(trace.waitFor("scene", {{"index", 1}}, 10, ev)) << "Play did not load the sheep's level 1";

    // The pin comes out once the tutorial's hand shows it.
    Vec2 handle;
    ASSERT_TRUE(drawnAt(g, "sheep", 1, 3.0, "PinParent1/Bar/Handle", dir, handle));
    ASSERT_TRUE(trace.waitFor("show", {{"object", "Hand"}}, 10, ev)) << "no hand over the pin";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    onDisplay(x, "xdotool mousemove --window " + g.id + " " + std::to_string(int(handle.x)) + " " +
                     std::to_string(int(handle.y)) + " click 1");
    ASSERT_TRUE(trace.waitFor("outcome", {{"result", "clear"}, {"level", 1}}, 10, ev)) << "the sheep's level 1 was not won";
    ASSERT_TRUE(trace.waitFor("pref", {{"key", "LevelNo"}, {"value", 2}}, 5, ev)) << "no clear popup";

    // Home through the pause panel, then the back key ends the game.
    onDisplay(x, "xdotool key --window " + g.id + " Escape");
    ASSERT_TRUE(trace.waitFor("pause", {{"reason", "panel"}}, 5, ev));
    const size_t panel = ev.size();
    onDisplay(x, click(g, {0, 40 - 300}));
    ASSERT_TRUE(trace.waitFor("tap", {{"object", "PauseHome"}, {"accepted", true}}, 5, ev));
    if (trace.waitFor("pause", {{"reason", "ad"}}, 2, ev)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      onDisplay(x, click(g, {AdLayout::kCloseX, AdLayout::kCloseY}));
      ASSERT_TRUE(trace.waitFor("resume", {{"reason", "ad"}}, 5, ev)) << "the interstitial did not close";
    }
    EXPECT_TRUE(trace.waitFor("scene", {{"index", 0}}, 5, ev, panel)) << "not back home";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    onDisplay(x, "xdotool key --window " + g.id + " Escape");
    ASSERT_EQ(game.waitExit(10), 0);
  }
  ev = trace.events();
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.back()["LevelNo"], 2) << "the sheep's own progress";
  EXPECT_TRUE(fs::exists(stores / "prefs-heroes.sqlite"));
  EXPECT_TRUE(fs::exists(stores / "prefs-sheep.sqlite"));

  // The next launch opens on the sheep, on their own level 2.
  LiveTrace again{(dir / "again.jsonl").string()};
  WindowGame game(x, dir / "data", {"--trace", again.path});
  Geometry g = settledWindow(x);
  ASSERT_FALSE(g.id.empty()) << "no window";
  ASSERT_TRUE(again.waitFor("pack", {{"pack", "sheep"}, {"from", "remembered"}}, 5, ev)) << "not the sheep";
  onDisplay(x, "xdotool key --window " + g.id + " Escape");
  ASSERT_EQ(game.waitExit(10), 0);
  ev = again.events();
  EXPECT_EQ(ev.back()["LevelNo"], 2);
}

}  // namespace
