// What each effect adds to a frame's work at the heaviest level (the level
// of either family with the most liquid drops): the liquid surface (its mesh, its
// per-frame bookkeeping, and the whole frame drawn with and without it), and
// each effect prefab drawn at its busiest, against the same frame without it.
//
// Drawing is on the software renderer into 540 x 960, as shots are; the
// window's accelerated renderer rasterises faster, so these are upper bounds.
// Compare medians: --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Effects.h"
#include "engine/Engine.h"
#include "engine/Liquid.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "engine/Animation.h"
#include "engine/Paint.h"
#include "game/mechanics/Movepin.h"
#include "game/mechanics/TapPin.h"

using namespace pf;

namespace {

std::shared_ptr<Content> content() {
  static std::shared_ptr<Content> c = [] {
    std::string err;
    return app::loadContent("", err);
  }();
  return c;
}

// The level of either family with the most drops of liquid, and its pins.
struct Heaviest {
  std::string pack = "heroes";
  int level = 1, drops = 0;
  std::vector<std::string> pins;
};

const Heaviest& heaviest() {
  static Heaviest h = [] {
    Heaviest best;
    for (const char* pack : {"heroes", "sheep"})
    for (int i : content()->sceneIndices(pack)) {
      if (i == 0) continue;
      app::RunOptions opt;
      opt.pack = pack;
      opt.level = i;
      app::Session s;
      std::string err;
      if (!s.boot(opt, content(), err)) continue;
      s.frame();
      int drops = int(s.engine().findObjectsOfType<Liquid>().size());
      if (drops <= best.drops) continue;
      best.pack = pack;
      best.level = i;
      best.drops = drops;
      best.pins.clear();
      for (TapPin* p : s.engine().findObjectsOfType<TapPin>()) best.pins.push_back(p->gameObject()->name);
      for (Movepin* p : s.engine().findObjectsOfType<Movepin>()) best.pins.push_back(p->gameObject()->name);
      std::sort(best.pins.begin(), best.pins.end());
      best.pins.erase(std::unique(best.pins.begin(), best.pins.end()), best.pins.end());
    }
    return best;
  }();
  return h;
}

// A session on the heaviest level played to `t` seconds, its pins pulled one
// a second and a little from 0.5 s on, so its liquids are pouring by then.
std::unique_ptr<app::Session> playTo(double t) {
  auto s = std::make_unique<app::Session>();
  app::RunOptions opt;
  opt.pack = heaviest().pack;
  opt.level = heaviest().level;
  std::string err;
  if (!s->boot(opt, content(), err)) return nullptr;
  size_t next = 0;
  while (s->time() < t) {
    if (next < heaviest().pins.size() && s->time() >= 0.5 + 1.1 * double(next)) s->tap(heaviest().pins[next++]);
    s->frame();
  }
  return s;
}

// Counts what a painter hands over, drawing nothing: the painter's own work.
struct CountingTarget final : PaintTarget {
  Affine m;
  size_t triangles_ = 0;
  CountingTarget() {
    // The shot's mapping: 540 pixels across a 4.5-unit view.
    float k = 540.f / 4.5f;
    m = {k, 0, 0, -k, 270, 480};
  }
  const Affine& toPixel() const override { return m; }
  void triangles(const std::vector<Vec2>&, const std::vector<Color>&, const std::vector<int>& idx) override {
    triangles_ += idx.size() / 3;
  }
  void fill(const std::vector<Vec2>& o, Color) override { triangles_ += o.size(); }
  void stroke(const std::vector<Vec2>& p, Color, bool, float) override { triangles_ += 6 * p.size(); }
  void setAdditive(bool) override {}
};

std::vector<LiquidSurface*> surfaces(Engine& e) { return e.findObjectsOfType<LiquidSurface>(); }

// The moments measured: the level's liquids at rest, and while they pour.
constexpr double kRest = 0.3, kPour = 2.2;

void BM_LiquidSurfaceMesh(benchmark::State& state) {
  auto s = playTo(state.range(0) ? kPour : kRest);
  if (!s) return state.SkipWithError("no level");
  CountingTarget t;
  for (auto _ : state)
    for (LiquidSurface* l : surfaces(s->engine())) l->paint(t);
  state.counters["drops"] = heaviest().drops;
  state.counters["level"] = heaviest().level;
  state.SetLabel(heaviest().pack);
  state.counters["triangles/frame"] = double(t.triangles_) / double(state.iterations());
}
BENCHMARK(BM_LiquidSurfaceMesh)->ArgName("pouring")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LiquidSurfaceUpdate(benchmark::State& state) {
  auto s = playTo(kPour);
  if (!s) return state.SkipWithError("no level");
  for (auto _ : state)
    for (LiquidSurface* l : surfaces(s->engine())) l->update();
}
BENCHMARK(BM_LiquidSurfaceUpdate)->Unit(benchmark::kMicrosecond);

// Everything else of the frame switched off, so what is left to draw is the
// effect alone: a whole frame of the software renderer costs tens of
// milliseconds here and would drown a millisecond's difference.
void isolate(Engine& e, const std::vector<GameObject*>& keep) {
  auto kept = [&](const GameObject* o) {
    for (; o; o = o->parent())
      for (GameObject* k : keep)
        if (o == k) return true;
    return false;
  };
  std::function<void(GameObject*)> visit = [&](GameObject* o) {
    if (!kept(o))
      for (auto& c : o->components())
        if (dynamic_cast<SpriteRenderer*>(c.get()) || dynamic_cast<SkeletonAnimation*>(c.get()) ||
            dynamic_cast<ParticleEmitter*>(c.get()) || dynamic_cast<Painter*>(c.get()) || dynamic_cast<Image*>(c.get()) ||
            dynamic_cast<Text*>(c.get()))
          c->enabled = false;
    for (size_t i = 0; i < o->childCount(); ++i) visit(o->child(i));
  };
  for (auto& r : e.roots()) visit(r.get());
  e.setAds(nullptr);  // the banner is the network's, drawn over every frame
}

void drawLoop(benchmark::State& state) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surf);
  {
    Renderer r(sdl);
    for (auto _ : state) {
      r.draw();
      SDL_RenderFlush(sdl);
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surf);
}

// The pouring liquids' surfaces drawn alone, and the same empty frame.
void BM_DrawLiquids(benchmark::State& state) {
  auto s = playTo(kPour);
  if (!s) return state.SkipWithError("no level");
  GameObject* liquids = s->engine().findPath("Liquids");
  isolate(s->engine(), state.range(0) && liquids ? std::vector<GameObject*>{liquids} : std::vector<GameObject*>{});
  drawLoop(state);
}
BENCHMARK(BM_DrawLiquids)->ArgName("liquids")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each effect at its busiest, a few frames after it began, drawn alone in
// the pouring frame; "none" is the empty frame.
const std::vector<std::string> kEffects{"none", "Blast", "WeightImpact", "Smoke", "Sparks", "Splash", "Steam", "LavaSplash"};

void BM_DrawEffect(benchmark::State& state) {
  const std::string& name = kEffects[size_t(state.range(0))];
  state.SetLabel(name);
  auto s = playTo(kPour);
  if (!s) return state.SkipWithError("no level");
  Engine& e = s->engine();
  Vec2 at{0, 0};
  std::vector<GameObject*> keep;
  if (name == "Blast" || name == "WeightImpact" || name == "Smoke") {
    keep.push_back(e.instantiate(name, {at.x, at.y, 5}));
  } else if (name != "none") {
    // The pooled kinds as busy as a level makes them: a blade struck, drops
    // landing or hissing away in a row.
    if (name == "Sparks") FxPool::burst(name, at, 12);
    else
      for (int i = 0; i < 8; ++i) FxPool::burst(name, {at.x + 0.2f * float(i - 4), at.y}, 3);
    keep.push_back(e.findPath("EffectsPool"));
  }
  for (int f = 0; f < 4; ++f) s->frame();
  isolate(e, keep);
  drawLoop(state);
}
BENCHMARK(BM_DrawEffect)->DenseRange(0, int(kEffects.size()) - 1)->Unit(benchmark::kMicrosecond);

// The same, as geometry only: the triangles the renderer builds for the
// effect, without rasterising them. This is the frame's work on the CPU when
// a graphics card fills the pixels, as in the window.
void BM_EffectGeometry(benchmark::State& state) {
  const std::string& name = state.range(0) < 0 ? std::string("liquids") : kEffects[size_t(state.range(0))];
  state.SetLabel(name);
  auto s = playTo(kPour);
  if (!s) return state.SkipWithError("no level");
  Engine& e = s->engine();
  std::vector<GameObject*> keep;
  if (name == "liquids") {
    keep.push_back(e.findPath("Liquids"));
  } else if (name == "Blast" || name == "WeightImpact" || name == "Smoke") {
    keep.push_back(e.instantiate(name, {0, 0, 5}));
  } else if (name != "none") {
    if (name == "Sparks") FxPool::burst(name, {0, 0}, 12);
    else
      for (int i = 0; i < 8; ++i) FxPool::burst(name, {0.2f * float(i - 4), 0}, 3);
    keep.push_back(e.findPath("EffectsPool"));
  }
  for (int f = 0; f < 4; ++f) s->frame();
  isolate(e, keep);
  for (auto _ : state) benchmark::DoNotOptimize(measureFrame(540, 960));
}
BENCHMARK(BM_EffectGeometry)->DenseRange(-1, int(kEffects.size()) - 1)->Unit(benchmark::kMicrosecond);

// An effect's own update: every emitter of it thrown afresh and stepped a
// frame, the heaviest frame of its life.
void BM_EffectStep(benchmark::State& state) {
  const std::string& name = kEffects[size_t(state.range(0))];
  state.SetLabel(name);
  auto s = playTo(kRest);
  if (!s) return state.SkipWithError("no level");
  GameObject* fx = s->engine().instantiate(name, {0, 0, 5});
  if (!fx) return state.SkipWithError("no prefab");
  std::vector<ParticleEmitter*> emitters = fx->getComponents<ParticleEmitter>();
  for (size_t i = 0; i < fx->childCount(); ++i)
    for (ParticleEmitter* pe : fx->child(i)->getComponents<ParticleEmitter>()) emitters.push_back(pe);
  for (auto _ : state)
    for (ParticleEmitter* pe : emitters) {
      pe->clear();
      pe->play();
      if (pe->burst == 0) pe->emitAt({0, 0}, 24);
      pe->simulate(1.f / 60);
    }
}
BENCHMARK(BM_EffectStep)->DenseRange(1, int(kEffects.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
