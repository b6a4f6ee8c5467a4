#include "app/Window.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Trace.h"

namespace pf::app {

// --- where the window goes -------------------------------------------------------

ScreenRect fitPortrait(const ScreenRect& usable, const FrameBorders& b) {
  int availW = std::max(1, usable.w - b.left - b.right);
  int availH = std::max(1, usable.h - b.top - b.bottom);
  int h = availH, w = h * 9 / 16;
  if (w > availW) {
    w = availW;
    h = w * 16 / 9;
  }
  w = std::max(1, w);
  h = std::max(1, h);
  return {usable.x + b.left + (availW - w) / 2, usable.y + b.top + (availH - h) / 2, w, h};
}

ScreenRect fitRemembered(const ScreenRect& saved, const ScreenRect& usable, const FrameBorders& b) {
  if (saved.w <= 0 || saved.h <= 0) return fitPortrait(usable, b);
  int availW = std::max(1, usable.w - b.left - b.right);
  int availH = std::max(1, usable.h - b.top - b.bottom);
  int w = saved.w, h = saved.h;
  if (w > availW || h > availH) {
    double s = std::min(double(availW) / w, double(availH) / h);
    w = std::max(1, int(std::floor(w * s)));
    h = std::max(1, int(std::floor(h * s)));
  }
  int left = usable.x + b.left, top = usable.y + b.top;
  int x = std::clamp(saved.x, left, left + availW - w);
  int y = std::clamp(saved.y, top, top + availH - h);
  return {x, y, w, h};
}

bool readWindowState(const std::string& path, ScreenRect& out) {
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  auto whole = [&](const char* k, int lo, int hi, int& v) {
    if (!j.contains(k) || !j[k].is_number_integer()) return false;
    auto n = j[k].get<long long>();
    if (n < lo || n > hi) return false;
    v = int(n);
    return true;
  };
  ScreenRect r;
  if (!whole("x", -100000, 100000, r.x) || !whole("y", -100000, 100000, r.y) || !whole("width", 1, 16384, r.w) ||
      !whole("height", 1, 16384, r.h))
    return false;
  out = r;
  return true;
}

bool writeWindowState(const std::string& path, const ScreenRect& r) {
  if (path.empty()) return false;
  nlohmann::json j = {{"x", r.x}, {"y", r.y}, {"width", r.w}, {"height", r.h}};
  // Written aside and moved over, so a crash mid-write leaves the old state.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << j.dump() << "\n";
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

// --- the window ---------------------------------------------------------------------

namespace {

// Window coordinates to renderer pixels (they differ on high-density screens).
Vec2 toPixels(SDL_Window* w, SDL_Renderer* r, float x, float y) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GetRendererOutputSize(r, &pw, &ph);
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * float(pw) / float(ww), y * float(ph) / float(wh)};
}

// A press goes to the ads network's views first: they lie over the game.
// Returns whether one of them took it.
bool pressAds(const Renderer& renderer, Vec2 pixel) {
  AdsNetwork* ads = engine().ads();
  if (!ads) return false;
  ScreenFit fit = renderer.fit();
  bool onScreen = fit.onScreen(pixel);
  Vec2 canvas = fit.pixelToCanvas(pixel);
  if (ads->overlayShowing()) {
    if (!onScreen) return true;
    if (AdLayout::onCloseButton(canvas)) ads->closeOverlay();
    else ads->clickOverlay();
    return true;
  }
  if (!onScreen) return false;
  if (auto edge = AdLayout::bannerAt(canvas, ads->banners())) return ads->clickBanner(*edge);
  return false;
}

FrameBorders bordersOf(SDL_Window* w) {
  FrameBorders b;
  if (SDL_GetWindowBordersSize(w, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
  return b;
}

ScreenRect usableArea(int display) {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0)
    if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) r = {0, 0, 540, 960};
  return {r.x, r.y, r.w, r.h};
}

// Smaller than this a level cannot be read, let alone played.
constexpr int kMinWidth = 135, kMinHeight = 240;
// The window manager may tell the size of its frame only a moment after the
// window is shown; until then the window is fitted again as it learns more.
constexpr double kSettleSeconds = 1.0;

}  // namespace

struct GameWindow::Impl {
  WindowOptions opt;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool videoStarted = false;

  bool remembered = false;
  ScreenRect saved;         // as read from the state file
  ScreenRect placed;        // where the game put the window
  ScreenRect normal;        // its size and place outside full screen, maximised or minimised
  FrameBorders fittedWith;  // the frame it was fitted for
  int display = 0;
  double openedAt = 0;
  bool playerMoved = false;

  bool hidden = false;     // minimised or hidden: nothing to draw
  bool focusLost = false;  // the player is elsewhere
  double freq = 1;
  Uint64 last = 0;

  ~Impl() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  double seconds() const { return double(SDL_GetPerformanceCounter()) / freq; }

  ScreenRect fitted(const FrameBorders& b) const {
    ScreenRect usable = usableArea(display);
    return remembered ? fitRemembered(saved, usable, b) : fitPortrait(usable, b);
  }

  void place(const ScreenRect& r) {
    SDL_SetWindowSize(window, r.w, r.h);
    SDL_SetWindowPosition(window, r.x, r.y);
    placed = normal = r;
  }

  void noteGeometry() {
    Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
      return;
    ScreenRect now;
    SDL_GetWindowPosition(window, &now.x, &now.y);
    SDL_GetWindowSize(window, &now.w, &now.h);
    if (now == normal) return;
    normal = now;
    // What the window manager does while the window settles is not the player's.
    if (now != placed && seconds() - openedAt > kSettleSeconds) playerMoved = true;
  }

  // Fits the window again once the frame's size is known, unless the player
  // has already moved it.
  void settle() {
    if (playerMoved || seconds() - openedAt > kSettleSeconds) return;
    FrameBorders b = bordersOf(window);
    if (b.top == fittedWith.top && b.left == fittedWith.left && b.bottom == fittedWith.bottom &&
        b.right == fittedWith.right)
      return;
    fittedWith = b;
    place(fitted(b));
  }

  void toggleFullScreen() {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void press(Vec2 pixel) {
    if (!pressAds(*renderer, pixel)) renderer->tap(pixel);
  }

  // Returns false once the window was closed.
  bool handle(const SDL_Event& ev, bool& back) {
    Engine& e = engine();
    switch (ev.type) {
      case SDL_QUIT:
        return false;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        e.setPaused(PauseReason::Hidden, true);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        e.setPaused(PauseReason::Hidden, false);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            return false;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            e.setPaused(PauseReason::Focus, true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost = false;
            e.setPaused(PauseReason::Focus, false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            e.setPaused(PauseReason::Hidden, true);
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            hidden = false;
            e.setPaused(PauseReason::Hidden, false);
            break;
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            noteGeometry();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        switch (ev.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK:
            back = true;
            break;
          case SDLK_F1:
            if (opt.debugDraw) renderer->debugColliders = !renderer->debugColliders;
            break;
          case SDLK_F11:
            toggleFullScreen();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as mouse clicks; they are taken as touches below.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        press(toPixels(window, sdl, float(ev.button.x), float(ev.button.y)));
        break;
      case SDL_FINGERDOWN: {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        press({ev.tfinger.x * float(pw), ev.tfinger.y * float(ph)});
        break;
      }
      default:
        break;
    }
    return true;
  }
};

GameWindow::GameWindow(WindowOptions options) : impl_(std::make_unique<Impl>()) { impl_->opt = std::move(options); }

GameWindow::~GameWindow() {
  Impl& w = *impl_;
  if (w.window && w.playerMoved) writeWindowState(w.opt.stateFile, w.normal);
  if (Engine::exists()) engine().hitTest = nullptr;
}

bool GameWindow::open(std::string& error) {
  Impl& w = *impl_;
  // The back button of phones arrives as a key instead of ending the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A software renderer draws into the window's own surface; without this
  // SDL first opens a hidden OpenGL window to test the driver, which costs
  // the first frame about 90 ms and the process the whole GL driver.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  w.videoStarted = true;
  w.freq = double(SDL_GetPerformanceFrequency());

  w.remembered = readWindowState(w.opt.stateFile, w.saved);
  if (w.remembered) {
    SDL_Rect r{w.saved.x, w.saved.y, w.saved.w, w.saved.h};
    w.display = std::max(0, SDL_GetRectDisplayIndex(&r));
  }
  ScreenRect first = w.fitted({});
  w.window = SDL_CreateWindow("Pinfold", first.x, first.y, first.w, first.h,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(w.window, kMinWidth, kMinHeight);
  w.placed = w.normal = first;
  SDL_ShowWindow(w.window);
  w.openedAt = w.seconds();
  w.settle();

  w.sdl = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
  if (!w.sdl) w.sdl = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.sdl) {
    error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  w.renderer = std::make_unique<Renderer>(w.sdl);
  w.renderer->debugColliders = w.opt.debugDraw;
  Renderer* r = w.renderer.get();
  engine().hitTest = [r](float x, float y) { return r->hitTest({x, y}); };
  w.last = SDL_GetPerformanceCounter();
  return true;
}

bool GameWindow::step() {
  Impl& w = *impl_;
  Engine& e = engine();
  bool back = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev))
    if (!w.handle(ev, back)) return false;
  w.settle();

  Uint64 now = SDL_GetPerformanceCounter();
  double dt = double(now - w.last) / w.freq;
  w.last = now;
  // A stall (a dragged window, a debugger) must not fling the physics.
  dt = std::clamp(dt, 0.0, 0.1);
  if (dt <= 0) dt = 1.0 / 60;

  e.app().setBackPressed(back);
  e.frame(dt);
  e.app().setBackPressed(false);
  e.haptics().pump();
  if (auto* ads = e.ads()) ads->pump();
  if (!w.hidden) {
    w.renderer->draw();
    SDL_RenderPresent(w.sdl);
  }
  // A session's trace is whole up to the last frame, even if it is killed.
  Trace::flush();
  return !e.app().quitRequested();
}

double GameWindow::waitAfter(double spent) const {
  int fps = engine().app().targetFrameRate();
  double target = fps > 0 ? 1.0 / fps : 0.0;
  // Minimised or out of focus, the game only keeps its clocks and the ads
  // network going, and the picture still.
  if (impl_->hidden || impl_->focusLost) target = std::max(target, 0.05);
  return std::max(0.0, target - spent);
}

namespace {
// As near the launch as the program itself can see: static initialisation,
// after the dynamic loader and before main.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

nlohmann::json describeFrames(const FrameReport& r) {
  std::vector<double> v = r.workMs;
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
  auto ms = [](double x) { return std::round(x * 100) / 100; };
  size_t over = size_t(std::count_if(v.begin(), v.end(), [](double x) { return x > 1000.0 / 60; }));
  return {{"frames", v.size()},
          {"first_frame_ms", ms(r.firstFrameMs)},
          {"work_median_ms", ms(at(0.5))},
          {"work_p95_ms", ms(at(0.95))},
          {"work_max_ms", ms(v.empty() ? 0 : v.back())},
          {"over_16ms", v.empty() ? 0.0 : std::round(1000.0 * double(over) / double(v.size())) / 1000},
          {"fps", r.wallSeconds > 0 ? ms(double(v.size()) / r.wallSeconds) : 0.0},
          {"peak_rss_mb", ms(double(r.peakRssKb) / 1024)}};
}

int runWindow(const WindowOptions& options) {
  GameWindow w(options);
  std::string error;
  if (!w.open(error)) {
    std::fprintf(stderr, "pinfold: %s\n", error.c_str());
    return 1;
  }
  FrameReport report;
  const auto first = std::chrono::steady_clock::now();
  for (int n = 0; options.frames <= 0 || n < options.frames; ++n) {
    const auto start = std::chrono::steady_clock::now();
    bool more = w.step();
    const double work = msSince(start);
    // Kept only when asked for: a long session would grow the list for nothing.
    if (options.report) {
      if (n == 0) report.firstFrameMs = msSince(kProgramStart);
      report.workMs.push_back(work);
    }
    if (!more) break;
    double wait = w.waitAfter(work / 1000);
    if (wait > 0) SDL_Delay(Uint32(wait * 1000));
  }
  if (options.report) {
    report.wallSeconds = msSince(first) / 1000;
    struct rusage use {};
    if (getrusage(RUSAGE_SELF, &use) == 0) report.peakRssKb = use.ru_maxrss;
    std::printf("%s\n", describeFrames(report).dump().c_str());
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace pf::app
