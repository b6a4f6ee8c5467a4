// Start-up cost of the game's sounds: every clip synthesized from its recipe,
// and the whole mixer start-up (device, synthesis, conversion to mixer chunks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/Content.h"
#include "engine/MixerAudio.h"
#include "engine/Synth.h"

namespace {

const pf::Content& content() {
  static pf::Content* c = [] {
    auto* c = new pf::Content;
    c->useEmbedded();
    c->load();
    return c;
  }();
  return *c;
}

void BM_SynthesizeAllClips(benchmark::State& state) {
  auto names = content().resourceNames("clip");
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const std::string& n : names) {
      auto s = pf::Synth::render(*content().resource("clip", n));
      samples += s.size();
      benchmark::DoNotOptimize(s.data());
    }
  }
  state.counters["clips"] = double(names.size());
  state.counters["seconds_of_sound"] = double(samples) / pf::Synth::kRate;
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SynthesizeClip(benchmark::State& state, const char* name) {
  const auto* recipe = content().resource("clip", name);
  for (auto _ : state) benchmark::DoNotOptimize(pf::Synth::render(*recipe).data());
}
BENCHMARK_CAPTURE(BM_SynthesizeClip, HomeMusic, "HomeMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, LionAtteck, "LionAtteck")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, Button, "Button")->Unit(benchmark::kMillisecond);

// The mixer's start-up: what the start path waits for (opening the device
// and queueing the clips), and the time until every clip is in the mixer,
// synthesized by the worker threads meanwhile.
void BM_MixerStartUp(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  double opening = 0, ready = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    pf::MixerAudio audio(content());
    opening += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    audio.finishSynthesis();
    ready += audio.synthesisSeconds();
    bytes = audio.sampleBytes();
  }
  state.counters["start_path_ms"] = benchmark::Counter(opening * 1000, benchmark::Counter::kAvgIterations);
  state.counters["all_ready_ms"] = benchmark::Counter(ready * 1000, benchmark::Counter::kAvgIterations);
  state.counters["clip_MB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_MixerStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

// Without threads: the work a frame's update does with a 4 ms budget, and
// how many frames the clips take.
void BM_MixerOnUpdate(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  double frames = 0, longest = 0;
  for (auto _ : state) {
    pf::MixerAudio audio(content(), pf::MixerAudio::Synthesis::OnUpdate);
    while (!audio.synthesisDone()) {
      auto t0 = std::chrono::steady_clock::now();
      audio.update();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["longest_update_ms"] = longest;
}
BENCHMARK(BM_MixerOnUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
