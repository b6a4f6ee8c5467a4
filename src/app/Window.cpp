#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "engine/Render.h"

namespace pf::app {

namespace {

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool videoStarted = false;
  ~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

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

}  // namespace

struct GameWindow::Impl {
  WindowOptions opt;
  SdlWindow sdl;
  std::unique_ptr<Renderer> renderer;
  double freq = 1;
  Uint64 last = 0;
};

GameWindow::GameWindow(WindowOptions options) : impl_(std::make_unique<Impl>()) { impl_->opt = options; }

GameWindow::~GameWindow() {
  if (impl_->renderer && Engine::exists()) engine().hitTest = nullptr;
}

bool GameWindow::open(std::string& error) {
  Impl& w = *impl_;
  // The back button of phones arrives as a key instead of ending the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SdlWindow& sdl = w.sdl;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  sdl.videoStarted = true;
  w.freq = double(SDL_GetPerformanceFrequency());
  sdl.window = SDL_CreateWindow("Pinfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w.opt.width),
                                std::max(1, w.opt.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  w.renderer = std::make_unique<Renderer>(sdl.renderer);
  w.renderer->debugColliders = w.opt.debugColliders;
  Renderer* r = w.renderer.get();
  engine().hitTest = [r](float x, float y) { return r->hitTest({x, y}); };
  w.last = SDL_GetPerformanceCounter();
  return true;
}

bool GameWindow::step() {
  Impl& w = *impl_;
  Engine& e = engine();
  SdlWindow& sdl = w.sdl;
  Renderer& renderer = *w.renderer;
  bool back = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        break;
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) back = true;
        if (ev.key.keysym.sym == SDLK_F1) renderer.debugColliders = !renderer.debugColliders;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as mouse clicks; they are taken as touches below.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        if (Vec2 p = toPixels(sdl.window, sdl.renderer, float(ev.button.x), float(ev.button.y)); !pressAds(renderer, p))
          renderer.tap(p);
        break;
      case SDL_FINGERDOWN: {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl.renderer, &pw, &ph);
        if (Vec2 p{ev.tfinger.x * float(pw), ev.tfinger.y * float(ph)}; !pressAds(renderer, p)) renderer.tap(p);
        break;
      }
      default:
        break;
    }
  }

  Uint64 now = SDL_GetPerformanceCounter();
  double dt = double(now - w.last) / w.freq;
  w.last = now;
  // A stall (a dragged window, a debugger, a hidden tab) must not fling the physics.
  dt = std::clamp(dt, 0.0, 0.1);
  if (dt <= 0) dt = 1.0 / 60;

  e.app().setBackPressed(back);
  e.frame(dt);
  e.app().setBackPressed(false);
  e.haptics().pump();
  if (auto* ads = e.ads()) ads->pump();
  renderer.draw();
  SDL_RenderPresent(sdl.renderer);
  return !e.app().quitRequested();
}

double GameWindow::waitAfter(double spent) const {
  int fps = engine().app().targetFrameRate();
  double target = fps > 0 ? 1.0 / fps : 0.0;
  return std::max(0.0, target - spent);
}

int runWindow(const WindowOptions& options) {
  GameWindow w(options);
  std::string error;
  if (!w.open(error)) {
    std::fprintf(stderr, "pinfold: %s\n", error.c_str());
    return 1;
  }
  const double freq = double(SDL_GetPerformanceFrequency());
  for (;;) {
    Uint64 start = SDL_GetPerformanceCounter();
    if (!w.step()) break;
    double wait = w.waitAfter(double(SDL_GetPerformanceCounter() - start) / freq);
    if (wait > 0) SDL_Delay(Uint32(wait * 1000));
  }
  return 0;
}

}  // namespace pf::app
