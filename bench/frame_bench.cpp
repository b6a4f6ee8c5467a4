// The cost of one headless frame of a real level, with the level frame and
// its physics, and of booting a level.
#include <benchmark/benchmark.h>

#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"

using namespace pf;

static void BM_LevelOneFrame(benchmark::State& state) {
  std::string err;
  auto content = app::loadContent("", err);
  app::RunOptions opt;
  opt.pack = "heroes";
  opt.level = 1;
  app::Session s;
  if (!s.boot(opt, content, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  for (auto _ : state) s.frame();
}
BENCHMARK(BM_LevelOneFrame);

static void BM_BootLevelOne(benchmark::State& state) {
  std::string err;
  auto content = app::loadContent("", err);
  for (auto _ : state) {
    app::RunOptions opt;
    opt.pack = "heroes";
    opt.level = 1;
    app::Session s;
    if (!s.boot(opt, content, err)) state.SkipWithError(err.c_str());
  }
}
BENCHMARK(BM_BootLevelOne)->Unit(benchmark::kMillisecond);
