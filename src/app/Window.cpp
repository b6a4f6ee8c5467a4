#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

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
  SdlWindow sdl;
  std::unique_ptr<Renderer> renderer;
  bool open = false;
};

GameWindow::GameWindow(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
  // The back button of phones arrives as a key instead of ending the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SdlWindow& sdl = impl_->sdl;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pinfold: no video: %s\n", SDL_GetError());
    return;
  }
  sdl.videoStarted = true;
  sdl.window = SDL_CreateWindow("Pinfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                                std::max(1, options.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    std::fprintf(stderr, "pinfold: no window: %s\n", SDL_GetError());
    return;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    std::fprintf(stderr, "pinfold: no renderer: %s\n", SDL_GetError());
    return;
  }
  impl_->renderer = std::make_unique<Renderer>(sdl.renderer);
  impl_->renderer->debugColliders = options.debugColliders;
  Renderer* r = impl_->renderer.get();
  engine().hitTest = [r](float x, float y) { return r->hitTest({x, y}); };
  impl_->open = true;
}

GameWindow::~GameWindow() {
  if (impl_->renderer && Engine::exists()) engine().hitTest = nullptr;
}

bool GameWindow::isOpen() const { return impl_->open; }

const Renderer& GameWindow::renderer() const { return *impl_->renderer; }

bool GameWindow::frame(double dt) {
  if (!impl_->open) return false;
  Engine& e = engine();
  if (e.app().quitRequested()) {
    impl_->open = false;
    return false;
  }
  SdlWindow& sdl = impl_->sdl;
  Renderer& renderer = *impl_->renderer;
  bool back = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        impl_->open = false;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) impl_->open = false;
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
  if (!impl_->open) return false;

  // A stall (a dragged window, a debugger, a hidden tab) must not fling the physics.
  dt = std::clamp(dt, 0.0, 0.1);
  if (dt <= 0) {
    int fps = e.app().targetFrameRate();
    dt = fps > 0 ? 1.0 / fps : 1.0 / 60;
  }
  e.app().setBackPressed(back);
  e.frame(dt);
  e.app().setBackPressed(false);
  e.haptics().pump();
  if (auto* ads = e.ads()) ads->pump();
  renderer.draw();
  SDL_RenderPresent(sdl.renderer);
  return true;
}

int runWindow(const WindowOptions& options) {
  GameWindow window(options);
  if (!window.isOpen()) return 1;
  Engine& e = engine();
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (;;) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    double dt = double(frameStart - last) / freq;
    last = frameStart;
    if (!window.frame(dt)) break;
    int fps = e.app().targetFrameRate();
    double target = fps > 0 ? 1.0 / fps : 0.0;
    if (target > 0) {
      double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
      if (spent < target) SDL_Delay(Uint32((target - spent) * 1000));
    }
  }
  return 0;
}

}  // namespace pf::app
