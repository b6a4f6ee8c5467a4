#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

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

int runWindow(const WindowOptions& options) {
  // The back button of phones arrives as a key instead of ending the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A software renderer draws into the window's own surface; without this
  // SDL first opens a hidden OpenGL window to test the driver, which costs
  // the first frame about 90 ms and the process the whole GL driver.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SdlWindow sdl;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pinfold: no video: %s\n", SDL_GetError());
    return 1;
  }
  sdl.videoStarted = true;
  sdl.window = SDL_CreateWindow("Pinfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                                std::max(1, options.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    std::fprintf(stderr, "pinfold: no window: %s\n", SDL_GetError());
    return 1;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    std::fprintf(stderr, "pinfold: no renderer: %s\n", SDL_GetError());
    return 1;
  }

  Engine& e = engine();
  Renderer renderer(sdl.renderer);
  renderer.debugColliders = options.debugColliders;
  e.hitTest = [&renderer](float x, float y) { return renderer.hitTest({x, y}); };

  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool open = true;
  while (open && !e.app().quitRequested()) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    bool back = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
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
    if (!open) break;

    int fps = e.app().targetFrameRate();
    double target = fps > 0 ? 1.0 / fps : 0.0;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - last) / freq;
    last = now;
    // A stall (a dragged window, a debugger) must not fling the physics.
    dt = std::clamp(dt, 0.0, 0.1);
    if (dt <= 0) dt = target > 0 ? target : 1.0 / 60;

    e.app().setBackPressed(back);
    e.frame(dt);
    e.app().setBackPressed(false);
    e.haptics().pump();
    if (auto* ads = e.ads()) ads->pump();
    renderer.draw();
    SDL_RenderPresent(sdl.renderer);

    if (target > 0) {
      double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
      if (spent < target) SDL_Delay(Uint32((target - spent) * 1000));
    }
  }
  e.hitTest = nullptr;
  return 0;
}

}  // namespace pf::app
