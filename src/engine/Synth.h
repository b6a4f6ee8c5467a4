#pragma once
// The sound synthesizer: every clip of the game is a short recipe in content,
// rendered to mono PCM at start-up. No audio files exist.
//
// A recipe (one entry of a "clips" content file):
//   {
//     "length": 0.35,          seconds, required; the rendered clip is exactly
//                              round(length * 44100) samples long
//     "peak": 0.9,             the clip is normalised to this peak (0.01 to 0.9),
//                              so no clip ever clips
//     "seed": 1,               noise seed; the same recipe always renders the same samples
//     "loop": false,           true: sound running past the end wraps to the start,
//                              so the clip loops without a seam
//     "layers": [ layer... ],  sounds mixed together
//     "music": { ... },        a step sequence, mixed with the layers
//     "filters": [ filter... ] and "echo": {"delay", "feedback", "mix"} on the mix
//   }
//
// A layer is one oscillator with its envelopes:
//   "wave":     "sine" | "square" | "saw" | "triangle" | "noise"
//   "freq":     Hz, or a curve [[t, Hz], ...] (t in seconds from the layer's start,
//               glides exponentially between points). For noise it is the rate of
//               new random values (lower = rougher, darker); absent = white noise.
//   "ratio":    inside a music instrument: a multiple of the note's frequency
//   "duty":     pulse width of "square" (0.5)
//   "start", "dur": when the layer starts, and how long it is held; the
//               release follows the hold. "dur" defaults to the rest of the clip;
//               a hold is never shorter than attack + decay, so "dur": 0 with
//               "sustain": 0 is a one-shot hit.
//   "amp":      gain (1)
//   "env":      {"attack", "decay", "sustain", "release", "curve"} (seconds, level,
//               curve > 1 makes decay and release snappier), or a curve
//               [[t, level], ...] that also ends the layer at its last point
//   "vibrato":  {"rate": Hz, "depth": semitones}
//   "tremolo":  {"rate": Hz, "depth": 0..1}
//   "formants": [{"freq": Hz or curve, "q": 5, "amp": 1}, ...] band-passes in
//               parallel, summed: the resonances that make a voice a vowel
//   "filters":  [{"type": "lowpass" | "highpass", "cutoff": Hz or curve},
//                {"type": "bandpass", "freq": Hz or curve, "q": 4}] in series,
//               one-pole low and high pass, a resonant band-pass with unit gain
//               at its centre
//   "repeat":   {"count": n, "every": s, "pitch": ratio per copy, "gain": per copy,
//                "jitter": s of random delay, "spread": semitones of random pitch}
//
// "music" is a small step sequencer:
//   {"bpm": 100, "steps": 4 (per beat),
//    "instruments": {"name": [layer...]},
//    "tracks": [{"instrument": "name", "amp": 0.5, "notes": "C4 - E4 . G4+B4 x |"}]}
// One token per step: a note ("C4", "F#3", "Bb2"), a chord ("C4+E4+G4"), "x" (a
// hit at the instrument's own frequencies), "-" (hold the previous note one more
// step), "." (rest); "|" is only for reading. A track's pattern repeats until the
// clip ends.
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

// A recipe that cannot be rendered; the message says which field is wrong.
class SynthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A recipe rendered a piece at a time (a layer, a track's pass through its
// pattern, the filters, the echo), so that synthesis can share a thread
// with other work: a frame at a time on the main thread where there is no
// other thread to give it (the browser build). The samples are the same as
// Synth::render's. The recipe must outlive the job.
class SynthJob {
 public:
  // Checks the recipe's top level and its layers. Throws SynthError.
  explicit SynthJob(const nlohmann::json& recipe);
  ~SynthJob();
  SynthJob(SynthJob&&) noexcept;
  SynthJob& operator=(SynthJob&&) noexcept;
  // Renders pieces until `deadline` has passed, at least one; true once the
  // clip is complete. Throws SynthError for a fault found on the way.
  bool step(std::chrono::steady_clock::time_point deadline);
  bool done() const;
  // The finished samples, once done.
  std::vector<float> take();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

class Synth {
 public:
  static constexpr int kRate = 44100;
  static constexpr double kMaxPeak = 0.9;
  static constexpr double kMaxLength = 60.0;

  // Renders a recipe to mono samples in [-peak, peak]. Throws SynthError.
  static std::vector<float> render(const nlohmann::json& recipe);
  // The number of samples of a clip `seconds` long.
  static std::size_t sampleCount(double seconds);
  static std::vector<int16_t> toPcm16(const std::vector<float>& samples);
  // A complete 16-bit mono RIFF/WAV file image.
  static std::vector<uint8_t> toWav(const std::vector<float>& samples);
};

}  // namespace pf
