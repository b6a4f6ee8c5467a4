// Drawing cost of a busy level-like frame on the software renderer, the one
// shots use (the window's accelerated renderer is faster).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

using namespace pf;
namespace fs = std::filesystem;

namespace {

const char* kSprites = R"({ "kind": "sprites", "sprites": {
  "Drop": { "size": [20, 20], "shapes": [ {"type": "circle", "radius": 10, "gradient": ["#ff9030", "#d03010"]} ] },
  "Wall": { "size": [100, 400], "shapes": [ {"type": "roundrect", "size": [100, 400], "radius": 12,
            "gradient": ["#a0a4ac", "#70747c"], "outline": "#404448", "width": 4} ] },
  "Sky":  { "size": [540, 960], "shapes": [ {"type": "rect", "size": [540, 960], "gradient": ["#80c4f0", "#d8eef8"]} ] }
} })";

// The Idle clip swings one arm from 0 to 20 and back to 0, so it ends in the pose it began with
// and can repeat without a jump.
const char* kRig = R"({ "kind": "rig", "name": "Hero",
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "pos": [0, 0.5]},
             {"name": "head", "parent": "body", "pos": [0, 0.45]},
             {"name": "armL", "parent": "body", "pos": [-0.25, 0.2]}, {"name": "armR", "parent": "body", "pos": [0.25, 0.2]} ],
  "slots": [ {"bone": "armL", "shapes": [ {"type": "roundrect", "pos": [-0.15, 0], "size": [0.3, 0.1], "radius": 0.05, "color": "#f0c090"} ]},
             {"bone": "armR", "shapes": [ {"type": "roundrect", "pos": [0.15, 0], "size": [0.3, 0.1], "radius": 0.05, "color": "#f0c090"} ]},
             {"bone": "body", "shapes": [ {"type": "ellipse", "size": [0.5, 0.7], "gradient": ["#4060e0", "#2030a0"]} ]},
             {"bone": "head", "shapes": [ {"type": "circle", "radius": 0.22, "color": "#f0c090", "outline": "#804020", "width": 0.02} ]} ],
  "clips": { "Idle": { "duration": 1.0, "bones": { "armL": { "rot": [[0, 0], [0.5, 20], [1, 0]] } } } } })";

// Owns both the content folder on disk and the engine that loaded it. The folder name depends on
// the process id alone, so two of these must not be alive in one process at once: the first to go
// would delete the other's files.
class Scene {
 public:
  explicit Scene(int drops) {
    dir_ = fs::temp_directory_path() / ("pf_render_bench_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "common");
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before load() reads them.
    std::ofstream(dir_ / "common" / "sprites.json") << kSprites;
    std::ofstream(dir_ / "common" / "hero.json") << kRig;
    // The rig cache is static and outlives any one engine, so it is emptied before this scene's
    // content is loaded.
    Rig::clearCache();
    engine_ = std::make_unique<Engine>();
    engine_->content().useDirectory(dir_.string());
    engine_->content().load();
    // 5.625 by 10 has the same proportions as the 540 x 960 target.
    add("Sky", {0, 0, -10}, {5.625f, 10});
    add("Wall", {-2.6f, 0, 0}, {0.4f, 6});
    add("Wall", {2.6f, 0, 0}, {0.4f, 6});
    // Rows of 40, spaced 0.1 apart with drops 0.16 wide, so neighbours overlap. Drop 799 is column
    // 39 of row 19, at x 1.9 and y 0.1.
    for (int i = 0; i < drops; ++i) add("Drop", {-2.f + float(i % 40) * 0.1f, 2.f - float(i / 40) * 0.1f, 1}, {0.16f, 0.16f});
    for (int i = 0; i < 2; ++i) {
      GameObject* h = engine_->createObject("Hero");
      auto* a = h->addComponent<SkeletonAnimation>();
      a->rig.name = "Hero";
      a->animationName = "Idle";
      h->setLocalPosition({i ? 1.f : -1.f, -3, 2});
    }
    GameObject* fx = engine_->createObject("Embers");
    auto* pe = fx->addComponent<ParticleEmitter>();
    pe->rate = 40;
    pe->lifetime = 1.5f;
    pe->startSize = 0.08f;
    pe->endSize = 0.02f;
    pe->additive = true;
    GameObject* canvas = engine_->createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* coins = engine_->createObject("Coins", canvas);
    coins->addComponent<UIRect>()->size = {400, 100};
    coins->addComponent<Text>()->text = "1250";
    coins->setLocalPosition({0, 860, 0});
    engine_->startPending();
    // One second of play before anything is timed, so that the embers are already in the air when
    // drawing starts.
    for (int i = 0; i < 60; ++i) engine_->frame(1 / 60.0);
  }
  ~Scene() {
    // The engine goes first, while the rigs its heroes use are still cached; the folder goes last,
    // with an error code because a destructor must not throw.
    engine_.reset();
    Rig::clearCache();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  // The one name serves as both object name and sprite name, so all the drops share the name
  // "Drop".
  void add(const char* sprite, Vec3 pos, Vec2 size) {
    GameObject* o = engine_->createObject(sprite);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite.name = sprite;
    sr->size = size;
    o->setLocalPosition(pos);
  }
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

// One frame drawn into a 540 x 960 surface; the argument is the number of
// liquid drops in the scene.
void BM_DrawFrame(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  {
    // The inner scope destroys r before the SDL renderer it was built on. No engine frame runs in
    // the loop, so each iteration draws the same unchanging scene.
    Renderer r(sdl);
    for (auto _ : state) {
      r.draw();
      // SDL queues draw commands; flushing makes the rasterising happen inside the timed
      // iteration.
      SDL_RenderFlush(sdl);
    }
  }
  // The software renderer draws into the surface, so it must be destroyed before the surface is
  // freed.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(s);
}
// The run with no drops is the baseline: subtracting it from the others leaves the cost of the
// drops.
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// A whole shot: software renderer, fresh caches, PNG encoding.
void BM_ShotToPng(benchmark::State& state) {
  Scene scene(200);
  // The image lies beside the scene's folder, not in it, so the scene's clean-up misses it and it
  // is removed separately below.
  std::string path = (fs::temp_directory_path() / ("pf_render_bench_" + std::to_string(getpid()) + ".png")).string();
  for (auto _ : state) {
    std::string err;
    if (!renderToPng(path, 540, 960, &err)) state.SkipWithError(err.c_str());
  }
  std::error_code ec;
  fs::remove(path, ec);
}
BENCHMARK(BM_ShotToPng)->Unit(benchmark::kMillisecond);

}  // namespace
