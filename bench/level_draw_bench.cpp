// A real level drawn as the window draws it on SDL's software renderer: the
// game frame and the drawing of each frame timed over a play of the level,
// with the slowest frame beside the median. Level 24 is the heaviest: a
// backdrop with windmills, two water tanks, a lava floor with its glows, two
// heroes and the banner.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Render.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Pull {
  double at;
  const char* pin;
};

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// Plays ten seconds of a level with the pulls of one of its clearing orders,
// drawing every frame into a window-sized surface.
void BM_PlayAndDraw(benchmark::State& state, int level, std::vector<Pull> pulls) {
  std::string err;
  auto content = pf::app::loadContent("", err);
  if (!content) {
    state.SkipWithError(err.c_str());
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::vector<double> draw, game;
  for (auto _ : state) {
    pf::app::Session s;
    pf::app::RunOptions opt;
    opt.level = level;
    if (!s.boot(opt, content, err)) {
      state.SkipWithError(err.c_str());
      break;
    }
    pf::Renderer r(sdl);
    size_t next = 0;
    while (s.time() < 10) {
      if (next < pulls.size() && s.time() >= pulls[next].at) s.tap(pulls[next++].pin);
      auto t0 = Clock::now();
      s.frame();
      auto t1 = Clock::now();
      r.draw();
      SDL_RenderFlush(sdl);
      auto t2 = Clock::now();
      game.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      draw.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  std::vector<double> whole(draw.size());
  for (size_t i = 0; i < draw.size(); ++i) whole[i] = draw[i] + game[i];
  state.counters["draw_us"] = quantile(draw, 0.5);
  state.counters["draw_p95_us"] = quantile(draw, 0.95);
  state.counters["draw_max_us"] = quantile(draw, 1);
  state.counters["game_us"] = quantile(game, 0.5);
  state.counters["fps"] = 1e6 / std::max(1.0, quantile(whole, 0.5));
  // Frames that missed a 60 Hz display's refresh.
  state.counters["over_16ms"] =
      double(std::count_if(whole.begin(), whole.end(), [](double us) { return us > 1e6 / 60; })) / double(whole.size());
}

BENCHMARK_CAPTURE(BM_PlayAndDraw, level24, 24,
                  {{1.0, "PinParent3"}, {2.5, "PinParent4"}, {4.0, "PinParent1"}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_PlayAndDraw, level1, 1, {{1.0, "PinParent1"}})->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
