// Start-up cost of the game's sounds: every clip synthesized from its recipe,
// and the whole mixer start-up (device, synthesis, conversion to mixer chunks).
#include <benchmark/benchmark.h>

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

void BM_MixerStartUp(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  double synth = 0;
  for (auto _ : state) {
    pf::MixerAudio audio(content());
    benchmark::DoNotOptimize(audio.clipCount());
    synth += audio.synthesisSeconds();
  }
  // The part of start-up spent synthesizing and loading the clips, without
  // opening and closing the device.
  state.counters["synthesis_ms"] = benchmark::Counter(synth * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixerStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
