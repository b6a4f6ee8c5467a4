// Lava pouring into water: the full game frame (scripts, physics, contact
// dispatch, turning to stone, the clean-up) against a bare Box2D world
// stepping the same particles with the same settings.
//
// Each iteration loads a fresh scene, then times kFrames frames of 0.02 s,
// so every frame holds exactly one physics step and both sides do the same
// number of steps. The lava falls at once into the pool and turns while it
// is timed. The bare world replays what the game did to its bodies (stones
// appearing, drops and lava going, lava and water passing through each
// other), so both do the same physical work.
//
// Counters, in microseconds of the bench thread's own CPU time (a machine
// busy with other work stretches wall-clock frames at random, which would
// swamp the slowest frame): frame_us is the median frame, mean_us the mean,
// slowest_us the median over runs of a run's slowest frame (for the game,
// the one in which lava first meets water), slowest_max_us the slowest of
// all and slowest_x slowest_us over the median. BM_FullOverBare runs the two
// in turn, so that both see the same load on the machine, and reports the
// ratio of their mean frames.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kFrames = 150;  // three seconds of play
constexpr float kStep = 0.02f;

double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Frame times of repeated runs, in microseconds.
struct FrameTimes {
  std::vector<double> us;
  double slowest = 0;
  std::vector<double> runSlowest;  // each run's slowest frame
  // Out of line, so that callgrind can count the frames alone
  // (--toggle-collect='*FrameTimes::time*playFull*', or playBare).
  template <class F>
  [[gnu::noinline]] void time(F&& frame) {
    double t0 = threadMicros();
    frame();
    double d = threadMicros() - t0;
    us.push_back(d);
    slowest = std::max(slowest, d);
  }
  void add(const FrameTimes& run) {
    us.insert(us.end(), run.us.begin(), run.us.end());
    slowest = std::max(slowest, run.slowest);
    runSlowest.push_back(run.slowest);
  }
  double total() const {
    double t = 0;
    for (double d : us) t += d;
    return t;
  }
  double mean() const { return us.empty() ? 0 : total() / double(us.size()); }
  double median() const { return medianOf(us); }
  void report(benchmark::State& state, const char* prefix = "") const {
    std::string p = prefix;
    double typical = medianOf(runSlowest);
    state.counters[p + "frame_us"] = median();
    state.counters[p + "mean_us"] = mean();
    state.counters[p + "slowest_us"] = typical;
    state.counters[p + "slowest_max_us"] = slowest;
    state.counters[p + "slowest_x"] = median() > 0 ? typical / median() : 0;
  }
};

Json box(const char* name, float x, float y, float w, float h) {
  return {{"name", name}, {"pos", {x, y, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"size", {w, h}}}}}};
}

Json pileOf(const char* name, const char* prefab, float x, float y, float w, float h, int n, const char* parent) {
  return {{"name", name},
          {"pos", {x, y, 0}},
          {"components",
           {{{"type", "ParticlePile"}, {"prefab", prefab}, {"size", {w, h}}, {"count", n}, {"parent", parent}}}}};
}

// Half the particles are lava above, half water in the pool below.
struct Scene {
  fs::path dir;
  std::shared_ptr<pf::Content> content;
  explicit Scene(int particles) {
    dir = fs::temp_directory_path() / ("pinfold-bench-" + std::to_string(::getpid()) + "-" + std::to_string(particles));
    fs::remove_all(dir);
    fs::create_directories(dir / "heroes" / "scenes");
    fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "content" / "common", dir / "common", fs::copy_options::recursive);
    const int half = particles / 2;
    const float rows = float(half) / 25.f;  // about 25 particles a row across the pool
    Json objects = Json::array({{{"prefab", "LevelFrame"}},
                                box("Ground", 0, -3.6f, 5.63f, 1.2f),
                                box("WallLeft", -2.62f, 0.2f, 0.38f, 8),
                                box("WallRight", 2.62f, 0.2f, 0.38f, 8),
                                {{"name", "LavaParent"}},
                                {{"name", "WaterParent"}},
                                {{"name", "StoneParent"}},
                                pileOf("Water", "WaterDrop", 0, -3.0f + rows * 0.09f, 4.8f, rows * 0.18f, half, "WaterParent"),
                                pileOf("Lava", "LavaDrop", 0, 0.5f + rows * 0.09f, 4.8f, rows * 0.18f, half, "LavaParent")});
    Json scene = {{"kind", "scene"}, {"index", 8}, {"name", "Bench"}, {"objects", objects}};
    std::ofstream(dir / "heroes" / "scenes" / "bench.json") << scene.dump();
    std::string error;
    content = pf::app::loadContent(dir.string(), error);
    if (!content) throw std::runtime_error(error);
  }
  ~Scene() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::unique_ptr<pf::app::Session> boot() const {
    auto s = std::make_unique<pf::app::Session>();
    pf::app::RunOptions opt;
    opt.level = 8;
    std::string error;
    if (!s->boot(opt, content, error)) throw std::runtime_error(error);
    s->engine().frame(0);  // start hooks: glows, the lava count
    return s;
  }
};

// One run of the game's frames; returns the stones made and the lava cleared.
std::pair<double, double> playFull(const Scene& scene, FrameTimes& times) {
  auto s = scene.boot();
  pf::Engine& eng = s->engine();
  size_t lava0 = eng.find("LavaParent")->childCount();
  for (int i = 0; i < kFrames; ++i) times.time([&] { eng.frame(kStep); });
  return {double(eng.find("StoneParent")->childCount()), double(lava0 - eng.find("LavaParent")->childCount())};
}

void BM_FullFrame(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  double stones = 0, cleared = 0;
  FrameTimes times;
  for (auto _ : state) {
    FrameTimes run;
    auto [st, cl] = playFull(scene, run);
    state.SetIterationTime(run.total() / 1e6);
    times.add(run);
    stones += st;
    cleared += cl;
  }
  times.report(state);
  state.counters["stones"] = stones / double(state.iterations());
  state.counters["lava_cleared"] = cleared / double(state.iterations());
}

// What happened to the bodies in one game run, frame by frame, so a bare
// Box2D world can do the same physical work without the game around it.
struct Replay {
  std::vector<b2Vec2> start;
  std::vector<bool> lava;
  int mixFrame = -1;                            // from then on lava and water pass through each other
  std::vector<std::vector<b2Vec2>> stonesAt;    // stones that appeared in each frame
  std::vector<std::vector<int>> goneAt;         // particles destroyed in each frame

  explicit Replay(const Scene& scene) {
    auto s = scene.boot();
    pf::Engine& eng = s->engine();
    std::vector<pf::ObjRef> particles;
    for (const char* parent : {"LavaParent", "WaterParent"}) {
      pf::GameObject* o = eng.find(parent);
      for (size_t i = 0; i < o->childCount(); ++i) {
        pf::Vec3 p = o->child(i)->position();
        start.push_back({p.x, p.y});
        lava.push_back(parent[0] == 'L');
        particles.emplace_back(o->child(i));
      }
    }
    std::vector<bool> gone(particles.size(), false);
    std::set<pf::GameObject*> seen;
    for (int f = 0; f < kFrames; ++f) {
      eng.frame(kStep);
      stonesAt.emplace_back();
      goneAt.emplace_back();
      pf::GameObject* stones = eng.find("StoneParent");
      for (size_t i = 0; i < stones->childCount(); ++i)
        if (seen.insert(stones->child(i)).second) {
          pf::Vec3 p = stones->child(i)->position();
          stonesAt.back().push_back({p.x, p.y});
        }
      for (size_t i = 0; i < particles.size(); ++i)
        if (!gone[i] && !particles[i].exists()) {
          gone[i] = true;
          goneAt.back().push_back(int(i));
        }
      if (mixFrame < 0 && !stonesAt.back().empty()) mixFrame = f;
    }
  }
};

enum Kind : uintptr_t { kWall, kLava, kWater, kStone };

struct BareFilter : b2ContactFilter {
  bool mixed = false;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    uintptr_t ka = a->GetUserData().pointer, kb = b->GetUserData().pointer;
    auto is = [&](Kind x, Kind y) { return (ka == x && kb == y) || (ka == y && kb == x); };
    if (is(kStone, kLava)) return false;
    if (mixed && is(kLava, kWater)) return false;
    return true;
  }
};

// The same particles, walls and stones straight in Box2D, with the same body
// and fixture settings, one step per frame at 8 velocity and 3 position
// iterations as the engine steps; the game's turns, pass-throughs and
// clean-up replayed frame by frame as they happened in a game run.
void playBare(const Replay& replay, FrameTimes& times) {
  {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    BareFilter filter;
    world->SetContactFilter(&filter);
    auto addBox = [&](float x, float y, float w, float h) {
      b2BodyDef d;
      d.position = {x, y};
      b2Body* b = world->CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(w / 2, h / 2);
      b2FixtureDef fd;
      fd.shape = &s;
      fd.friction = 0.4f;
      fd.userData.pointer = kWall;
      b->CreateFixture(&fd);
    };
    addBox(0, -3.6f, 5.63f, 1.2f);
    addBox(-2.62f, 0.2f, 0.38f, 8);
    addBox(2.62f, 0.2f, 0.38f, 8);
    std::vector<b2Body*> particles;
    for (size_t i = 0; i < replay.start.size(); ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = replay.start[i];
      d.linearDamping = 0.2f;
      d.angularDamping = 0.05f;
      d.fixedRotation = true;
      b2Body* body = world->CreateBody(&d);
      b2CircleShape c;
      c.m_radius = 0.08f;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1.f;
      fd.friction = 0.f;
      fd.userData.pointer = replay.lava[i] ? kLava : kWater;
      body->CreateFixture(&fd);
      particles.push_back(body);
    }
    for (int f = 0; f < kFrames; ++f) times.time([&] {
      world->Step(kStep, 8, 3);
      if (f == replay.mixFrame) {
        filter.mixed = true;
        for (size_t i = 0; i < particles.size(); ++i)
          if (replay.lava[i] && particles[i]) particles[i]->GetFixtureList()->Refilter();
      }
      for (b2Vec2 p : replay.stonesAt[size_t(f)]) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position = p;
        d.linearDamping = 0.2f;
        d.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&d);
        b2PolygonShape s;
        s.SetAsBox(0.08f, 0.08f);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = 2.f;
        fd.friction = 0.6f;
        fd.userData.pointer = kStone;
        body->CreateFixture(&fd);
      }
      for (int i : replay.goneAt[size_t(f)]) {
        world->DestroyBody(particles[size_t(i)]);
        particles[size_t(i)] = nullptr;
      }
    });
  }
}

void BM_BareBox2D(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  Replay replay(scene);
  FrameTimes times;
  for (auto _ : state) {
    FrameTimes run;
    playBare(replay, run);
    state.SetIterationTime(run.total() / 1e6);
    times.add(run);
  }
  times.report(state);
}

// The game and the bare world in turn, so both see the same load.
void BM_FullOverBare(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  Replay replay(scene);
  FrameTimes full, bare;
  for (auto _ : state) {
    FrameTimes f, b;
    playFull(scene, f);
    playBare(replay, b);
    state.SetIterationTime((f.total() + b.total()) / 1e6);
    full.add(f);
    bare.add(b);
  }
  full.report(state, "full_");
  bare.report(state, "bare_");
  state.counters["ratio"] = bare.mean() > 0 ? full.mean() / bare.mean() : 0;
}


}  // namespace

BENCHMARK(BM_FullFrame)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2D)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullOverBare)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
